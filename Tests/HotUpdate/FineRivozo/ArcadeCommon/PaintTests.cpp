/*
 * Checks how ArcadePaint chooses between two colours and which objects it then paints. Most tests
 * push scripted values into the engine's random source, so the order and number of draws can be
 * read from the resulting colours and from the values left over. The last two tests use real draws
 * and check the odds and the variety of the result. New sprites start white, so a colour other
 * than white shows that an object was painted.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;

constexpr Color kRed = ArcadeColors::Red;
constexpr Color kGreen = ArcadeColors::Green;
constexpr Color kBlue = ArcadeColors::Blue;
constexpr Color kWhite = Color::white;
// Scripted draws of the 4 : 6 paint: 0..5 give the second colour, 6..9 red.
constexpr double kDrawSecond = 0;
constexpr double kDrawRed = 9;

class ArcadePaintTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneRegistry::Register("PaintProbe", "Scenes/Tests/PaintProbe.scene", [](Engine::Scene&) {});
        ASSERT_TRUE(Rt().LoadSceneNow("PaintProbe"));
    }

    // Creates a white sprite object, at the top of the scene when no parent is given. Children are
    // made in call order, which the tree test relies on for its visit order.
    static GameObject* Sprite(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        go->AddComponent<SpriteRenderer>();
        return go;
    }
    static Color SpriteColor(GameObject* go) { return go->GetComponent<SpriteRenderer>()->Color(); }
};

TEST_F(ArcadePaintTest, TheDrawGivesTheSecondColourBelowSixOfTen) {
    // Covers all ten values of the draw. The border lies between 5, which still gives blue, and 6,
    // which gives red.
    for (int draw = 0; draw <= 9; ++draw) {
        Engine::Random::PushScripted(draw);
        EXPECT_EQ(ArcadePaint::DrawColor(kRed, kBlue), draw < 6 ? kBlue : kRed) << "draw " << draw;
    }
    // The pair draw has two outcomes and runs the other way round: 0 gives the first colour and 1
    // the second.
    for (int draw = 0; draw <= 1; ++draw) {
        Engine::Random::PushScripted(draw);
        EXPECT_EQ(ArcadePaint::PairDraw(kRed, kGreen), draw == 0 ? kRed : kGreen) << "pair draw " << draw;
    }
}

TEST_F(ArcadePaintTest, OnlyTheFirstRendererFoundIsPaintedSpriteThenTextThenMesh) {
    auto shared = Engine::Material::Create("Standard");
    // Every mesh made here starts on the same shared material, so an instanced material on a
    // renderer is the sign that it was painted.
    auto addMesh = [&](GameObject* go) {
        go->AddComponent<Engine::MeshFilter>();
        auto* mesh = go->AddComponent<Engine::MeshRenderer>();
        mesh->SetSharedMaterial(shared);
        return mesh;
    };

    GameObject* all = Sprite("SpriteTextMesh");
    auto* allText = all->AddComponent<Engine::Text>();
    auto* allMesh = addMesh(all);
    Engine::Random::PushScripted(kDrawSecond);
    ArcadePaint::ChangeColor(kRed, kGreen, all);
    EXPECT_EQ(SpriteColor(all), kGreen);
    EXPECT_EQ(allText->Color(), kWhite);
    // The mesh's colour is not compared here; having no instance of its own is what shows that
    // painting stopped at the sprite.
    EXPECT_FALSE(allMesh->HasInstancedMaterial());

    GameObject* textAndMesh = GameObject::Create("TextMesh");
    auto* text = textAndMesh->AddComponent<Engine::Text>();
    auto* textMesh = addMesh(textAndMesh);
    Engine::Random::PushScripted(kDrawSecond);
    ArcadePaint::ChangeColor(kRed, kGreen, textAndMesh);
    EXPECT_EQ(text->Color(), kGreen);
    EXPECT_FALSE(textMesh->HasInstancedMaterial());

    // Two meshes on one material are painted on their own instances; the shared material stays as it was.
    auto* meshA = addMesh(GameObject::Create("MeshA"));
    auto* meshB = addMesh(GameObject::Create("MeshB"));
    // One value for each mesh, used in call order: 0 makes MeshA blue and 9 makes MeshB red.
    Engine::Random::PushScripted({kDrawSecond, kDrawRed});
    ArcadePaint::ChangeColor(kRed, kBlue, meshA->GetGameObject());
    ArcadePaint::ChangeColor(kRed, kBlue, meshB->GetGameObject());
    // After painting, SharedMaterial returns the renderer's own instance, so the colour is read
    // through it, and it must no longer be the material both meshes started with.
    EXPECT_EQ(meshA->SharedMaterial()->Color(), kBlue);
    EXPECT_EQ(meshB->SharedMaterial()->Color(), kRed);
    EXPECT_NE(meshA->SharedMaterial(), shared);
    EXPECT_EQ(shared->Color(), kWhite);

    // Nothing to paint: no draw is used, so the scripted value is still there.
    Engine::Random::PushScripted(kDrawSecond);
    ArcadePaint::ChangeColor(kRed, kGreen, GameObject::Create("Empty"));
    ArcadePaint::ChangeColor(kRed, kGreen, nullptr);
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 1u);
}

TEST_F(ArcadePaintTest, TreeTintIsDepthFirstParentBeforeChildrenInactiveIncluded) {
    // Root -> [A -> [A1], Pivot (no renderer, hidden) -> [P1], B]
    GameObject* root = Sprite("Root");
    GameObject* a = Sprite("A", root);
    GameObject* a1 = Sprite("A1", a);
    GameObject* pivot = GameObject::Create("Pivot", root->GetTransform());
    GameObject* p1 = Sprite("P1", pivot);
    GameObject* b = Sprite("B", root);
    // Hidden before the tint, so that P1 is painted only if the walk also goes through inactive
    // objects.
    pivot->SetActive(false);

    // Visit order Root, A, A1, P1, B; a breadth-first walk would give B the third draw and A1 the fourth.
    Engine::Random::PushScripted({kDrawSecond, kDrawRed, kDrawRed, kDrawSecond, kDrawSecond});
    ArcadePaint::ChangeAllChildColor(root, kRed, kGreen);
    EXPECT_EQ(SpriteColor(root), kGreen);
    EXPECT_EQ(SpriteColor(a), kRed);
    EXPECT_EQ(SpriteColor(a1), kRed);
    EXPECT_EQ(SpriteColor(p1), kGreen);
    EXPECT_EQ(SpriteColor(b), kGreen);
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u) << "the pivot without a renderer takes no draw";
}

TEST_F(ArcadePaintTest, ThePlainModePaintsNothingAndDrawsNothing) {
    GameObject* root = Sprite("Root");
    GameObject* child = Sprite("Child", root);
    // Serves as a probe: it must still be queued after all four paint calls, which shows that the
    // plain mode returns before drawing.
    Engine::Random::PushScripted(kDrawSecond);
    const ArcadeMode plain = ArcadeMode::Plain();
    ArcadePaint::PaintTree(root, plain);
    ArcadePaint::PaintObject(root, plain);
    ArcadePaint::PaintSprite(root->GetComponent<SpriteRenderer>(), plain);
    ArcadePaint::PaintSpritePair(child->GetComponent<SpriteRenderer>(), plain);
    EXPECT_EQ(SpriteColor(root), kWhite);
    EXPECT_EQ(SpriteColor(child), kWhite);
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 1u);
    // The unused value has to go before the second half. Left in the queue, its 0 would be taken
    // first and turn Root blue where red is expected.
    Engine::Random::ClearScripted();

    // The same calls in a coloured mode paint with red and the mode's second colour.
    const ArcadeMode blue = ArcadeMode::WithSecond(kBlue);
    Engine::Random::PushScripted({kDrawRed, kDrawSecond});
    ArcadePaint::PaintTree(root, blue);
    EXPECT_EQ(SpriteColor(root), kRed);
    EXPECT_EQ(SpriteColor(child), kBlue);
    // PaintSprite uses the first value in the 4 : 6 draw, so 0 gives blue. PaintSpritePair uses
    // the second in the pair draw, where 0 gives red.
    Engine::Random::PushScripted({kDrawSecond, 0});
    ArcadePaint::PaintSprite(root->GetComponent<SpriteRenderer>(), blue);
    ArcadePaint::PaintSpritePair(child->GetComponent<SpriteRenderer>(), blue);
    EXPECT_EQ(SpriteColor(root), kBlue);
    EXPECT_EQ(SpriteColor(child), kRed) << "the pair draw's 0 is red";
}

TEST_F(ArcadePaintTest, DrawOddsOverManySeededDraws) {
    constexpr int kDraws = 20000;
    // Fixed seeds make each run repeatable, so the counts come out the same every time the test is
    // run.
    for (uint64_t seed : {1u, 77u, 4242u}) {
        Engine::Random::Seed(seed);
        int second = 0;
        int pairFirst = 0;
        for (int i = 0; i < kDraws; ++i) {
            const Color c = ArcadePaint::DrawColor(kRed, kGreen);
            ASSERT_TRUE(c == kRed || c == kGreen);
            second += c == kGreen;
            const Color p = ArcadePaint::PairDraw(kRed, kBlue);
            ASSERT_TRUE(p == kRed || p == kBlue);
            pairFirst += p == kRed;
        }
        // Five standard deviations either side: 6 in 10 and one half.
        EXPECT_NEAR(second, kDraws * 0.6, 5 * 69.3) << "seed " << seed;
        EXPECT_NEAR(pairFirst, kDraws * 0.5, 5 * 70.7) << "seed " << seed;
    }
}

TEST_F(ArcadePaintTest, PaintingAFigureAgainGivesANewMix) {
    GameObject* root = Sprite("Root");
    std::vector<GameObject*> parts{root};
    // With the root this makes 25 parts. At odds of 4 : 6 a part keeps its colour with a chance of
    // 0.16 + 0.36 = 0.52, so two paints agree on all 25 about once in ten million times; fewer
    // parts would make a chance failure likelier.
    for (int i = 0; i < 24; ++i) parts.push_back(Sprite("Part" + std::to_string(i), root));
    // Writes the colours as one letter for each part in a fixed order, so two paints can be
    // compared as strings.
    auto pattern = [&] {
        std::string s;
        for (GameObject* p : parts) s += SpriteColor(p) == kRed ? 'r' : 'g';
        return s;
    };
    ArcadePaint::ChangeAllChildColor(root, kRed, kGreen);
    const std::string first = pattern();
    ArcadePaint::ChangeAllChildColor(root, kRed, kGreen);
    const std::string second = pattern();
    EXPECT_NE(first, second);
    EXPECT_NE(first.find('r'), std::string::npos);
    EXPECT_NE(first.find('g'), std::string::npos);
}

}  // namespace
