/*
 * Checks that cloning a game object redirects the object handles of its loader components. A
 * handle to something within the cloned tree must point to the copy's counterpart, and a handle to
 * anything else stays as it was.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class ClonedLoaderTest : public Lumora::Testing::EngineTest {};

// A list cell copied from its template must show its pictures on its own objects, not on the template's.
TEST_F(ClonedLoaderTest, ACopiedLoaderPointsIntoItsOwnTree) {
    Engine::GameObject* cell = Engine::GameObject::CreateWith<Engine::RectTransform>("Cell");
    Engine::GameObject* picture =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Picture", cell->GetTransform());
    Engine::GameObject* fail = Engine::GameObject::CreateWith<Engine::RectTransform>("Fail", cell->GetTransform());
    // Has no parent in the cell, so cloning the cell does not copy it.
    Engine::GameObject* outside = Engine::GameObject::Create("Outside");
    auto* texture = cell->AddComponent<LoadTextureUrl>();
    texture->SuccessObj = picture->GetHandle();
    texture->FailObj = fail->GetHandle();
    texture->LoadObj = outside->GetHandle();
    auto* gif = cell->AddComponent<LoadGifUrl>();
    gif->SuccessObj = picture->GetHandle();

    // The handles must be set before this call, because it is the cloning that redirects them.
    Engine::GameObject* copy = Engine::Instantiate(*cell);
    auto* copiedTexture = copy->GetComponent<LoadTextureUrl>();
    auto* copiedGif = copy->GetComponent<LoadGifUrl>();
    // The expected object is looked up by name under the copy, so the names given above must
    // match.
    EXPECT_EQ(copiedTexture->SuccessObj.Get(), copy->GetTransform()->Find("Picture")->GetGameObject());
    EXPECT_EQ(copiedTexture->FailObj.Get(), copy->GetTransform()->Find("Fail")->GetGameObject());
    EXPECT_EQ(copiedTexture->LoadObj.Get(), outside);  // outside the copied tree: shared
    EXPECT_EQ(copiedGif->SuccessObj.Get(), copy->GetTransform()->Find("Picture")->GetGameObject());
    EXPECT_EQ(texture->SuccessObj.Get(), picture);  // the template keeps its own
}

}  // namespace
