/*
 * Checks that removing the tween host stops a running move for good, by cutting off a one-second
 * tween after half a second and comparing positions later.
 */
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/Tools/OtherTool.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class TweenHostTest : public Lumora::Testing::EngineTest {};

TEST_F(TweenHostTest, RemovingTheHostStopsEveryTweenAndIsHarmlessWithoutOne) {
    OtherTool::RemoveTweenHost();  // none yet: nothing happens
    auto* t = Engine::GameObject::Create("Mover")->GetTransform();
    Engine::DOMove(t, Engine::Vector3{10, 0, 0}, 1.0f);
    RunFor(0.5);
    float halfway = t->Position().x;
    EXPECT_GT(halfway, 0.0f);
    ASSERT_NE(Engine::GameObject::Find(Engine::TweenManager::kHostName), nullptr);
    OtherTool::RemoveTweenHost();
    // Runs past the tween's remaining half second, so a tween that survived would show as a
    // changed x.
    RunFor(1.0);
    EXPECT_EQ(Engine::GameObject::Find(Engine::TweenManager::kHostName), nullptr);
    EXPECT_FLOAT_EQ(t->Position().x, halfway);
}

}  // namespace
