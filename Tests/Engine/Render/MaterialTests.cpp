/*
 * Checks a material's parameters and how renderers share or copy materials. A material starts with
 * the parameters and queue of its shader, accepts further ones by name, and raises its revision
 * when one is set. Renderers begin on a shared material; the first GetMaterial call swaps in a
 * private copy, which that renderer then reports as its shared one too. The tests hold pointers to
 * both and compare them to see when a copy is made, reused or dropped.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;
using MaterialTest = Lumora::Testing::EngineTest;

TEST(Material, StartsWithItsShadersParametersAndKeepsWhatIsSet) {
    struct Case {
        const char* shader;
        const char* has;
        const char* lacks;
        int queue;
    };
    // Each row names one parameter the shader has and one that belongs to a different shader, so a
    // single list common to all shaders would fail.
    const Case cases[] = {
        {"Standard", "_Color", "_Tint", Material::kQueueGeometry},
        {"Unlit/Color", "_Color", "_MainTex", Material::kQueueGeometry},
        {"Sprites/Default", "_MainTex", "_CurveX", Material::kQueueTransparent},
        {"UI/Default", "_Color", "_BlurSize", Material::kQueueTransparent},
        {"Custom/CurvedWorld", "_CurveY", "_Tint", Material::kQueueGeometry},
        {"Custom/CurvedWorld", "_QOffsetOld", "_BlurSize", Material::kQueueGeometry},
        {"Custom/Blur", "_BlurSize", "_CurveX", Material::kQueueTransparent},
        {"Skybox/Tint", "_Tint", "_Color", Material::kQueueBackground},
    };
    for (const Case& c : cases) {
        auto m = Material::Create(c.shader);
        EXPECT_EQ(m->ShaderName(), c.shader);
        EXPECT_TRUE(m->HasProperty(c.has)) << c.shader;
        EXPECT_FALSE(m->HasProperty(c.lacks)) << c.shader;
        EXPECT_EQ(m->RenderQueue, c.queue) << c.shader;
    }

    auto m = Material::Create("Custom/CurvedWorld");
    EXPECT_EQ(m->Color(), Color::white);
    m->SetFloat("_CurveX", -0.004f);
    // Values outside 0 to 1 must come back unchanged: colours are not clamped.
    m->SetColor(Color{2.0f, -1.0f, 0.5f, 0.25f});
    m->SetVector("_Offset", {1, 2, 3, 4});
    m->SetMainTextureOffset({0.25f, -3.5f});
    m->SetTextureScale("_DetailTex", {2, 3});
    auto tex = Texture2D::Solid(2, 2, Color::red);
    m->SetMainTexture(tex);
    EXPECT_EQ(m->GetFloat("_CurveX"), -0.004f);
    EXPECT_EQ(m->GetColor("_Color"), (Color{2.0f, -1.0f, 0.5f, 0.25f}));
    EXPECT_EQ(m->GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), (Vector2{0.25f, -3.5f}));
    EXPECT_EQ(m->GetTextureScale("_DetailTex"), (Vector2{2, 3}));
    EXPECT_EQ(m->MainTexture(), tex);
    EXPECT_TRUE(m->HasProperty("_Offset"));
    // Only the scale of this texture was set, and that is enough for the name to count as present.
    EXPECT_TRUE(m->HasProperty("_DetailTex"));
    // Unset parameters read as neutral values.
    EXPECT_EQ(m->GetFloat("_Missing"), 0.0f);
    // A missing scale reads as 1, not 0, which would collapse the texture to a single point.
    EXPECT_EQ(m->GetTextureScale("_Missing"), (Vector2{1, 1}));
    EXPECT_EQ(m->GetTextureOffset("_Missing"), (Vector2{0, 0}));
    // The reads above must not have added the name.
    EXPECT_FALSE(m->HasProperty("_Missing"));

    // Only growth is checked, not the step, so the revision serves to detect a change rather than
    // to count changes.
    const uint64_t before = m->Revision();
    m->SetFloat("_CurveY", 1.0f);
    EXPECT_GT(m->Revision(), before);
}

TEST_F(MaterialTest, GetMaterialCopiesTheSharedMaterialOnceAndLeavesItAlone) {
    auto shared = Material::Create("Standard");
    shared->SetColor(Color::green);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    std::shared_ptr<Material> own = ra->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Color(), Color::green);
    own->SetColor(Color::red);
    EXPECT_EQ(shared->Color(), Color::green);
    // A second call returns the same copy, so earlier changes to it are kept.
    EXPECT_EQ(ra->GetMaterial(), own);
    EXPECT_EQ(ra->SharedMaterial(), own);
    EXPECT_EQ(rb->SharedMaterial(), shared);
    EXPECT_TRUE(ra->HasInstancedMaterial());
    EXPECT_FALSE(rb->HasInstancedMaterial());

    // A clone draws with the original's instance until it asks for its own.
    GameObject* clone = Instantiate(*a);
    auto* rc = clone->GetComponent<MeshRenderer>();
    // Instantiate copies the pointer, not the material, so until the clone's own GetMaterial a
    // change to own would show on both.
    EXPECT_EQ(rc->SharedMaterial(), own);
    auto cloneOwn = rc->GetMaterial();
    EXPECT_NE(cloneOwn, own);
    cloneOwn->SetColor(Color::blue);
    EXPECT_EQ(own->Color(), Color::red);

    // Setting a shared material again drops the instance.
    ra->SetSharedMaterial(shared);
    EXPECT_FALSE(ra->HasInstancedMaterial());
    // The next call copies the shared material afresh. The test still holds own, so the new copy
    // cannot reuse its address and the comparison is sound.
    EXPECT_NE(ra->GetMaterial(), own);
}

TEST_F(MaterialTest, GetMaterialWithoutASharedOneMakesOneOfTheRenderersDefaultShader) {
    GameObject* go = GameObject::Create("Go");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* mesh = go->AddComponent<MeshRenderer>();
    // Read before GetMaterial, which creates a material and stores it in the renderer.
    EXPECT_EQ(sprite->SharedMaterial(), nullptr);
    EXPECT_EQ(sprite->GetMaterial()->ShaderName(), "Sprites/Default");
    EXPECT_EQ(mesh->GetMaterial()->ShaderName(), "Standard");
    EXPECT_EQ(sprite->GetMaterial(), sprite->SharedMaterial());
}

}  // namespace
