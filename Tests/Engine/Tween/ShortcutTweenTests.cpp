/*
 * Runs the shortcut functions that tween one property of a transform, UI element, sprite renderer
 * or material, and checks what they do to that property. The main test is a table: a case starts
 * its tween, runs half its second, reads the property back, then runs the rest. The other tests
 * cover effects that must end where they began, null targets, and a material released while its
 * tween runs. The fixed frame length and linear easing set up by the fixture make the expected
 * values simple fractions.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/RenderTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Engine;

namespace {

class ShortcutTweenTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // At 0.05 s a frame, half a second is 10 frames, so the reads fall on frame edges.
        Rt().SetDefaultFrameSeconds(0.05);
        // With linear easing half the time gives half the way; an easing curve would shift the
        // halfway values in the table.
        Tween::SetDefaultEase(Ease::Linear);
    }
};

// Each shortcut, halfway and at the end: the right property moves, from the value it had when it started.
TEST_F(ShortcutTweenTest, EveryShortcutDrivesItsProperty) {
    auto* ui = GameObject::CreateWith<RectTransform>("Panel");
    // The cast holds because the panel was created with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(ui->GetTransform());
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({100, 50});
    auto* image = ui->AddComponent<Image>();
    image->SetColor(Color{1, 1, 1, 1});
    image->SetFillAmount(1.0f);
    auto* group = ui->AddComponent<CanvasGroup>();
    auto* label = GameObject::CreateWith<RectTransform>("Label")->AddComponent<Text>();
    label->SetColor(Color{0, 0, 0, 1});
    auto* sprite = GameObject::Create("Ship")->AddComponent<SpriteRenderer>();
    auto material = sprite->GetMaterial();
    // A start value other than 0 shows that the tween reads it: halfway from 2 to 4 is 3, where a
    // start of 0 would give 2.
    material->SetFloat("_Glow", 2.0f);
    Transform* t = GameObject::Create("Box")->GetTransform();

    struct Case {
        std::string what;
        // A function rather than a handle, so that the tween is created when its case runs and
        // takes the property as it stands then.
        std::function<TweenHandle()> start;
        std::function<float()> read;
        float half, end;
    };
    // The order matters, because the cases share their objects. DOAnchorPos leaves y at 40, so
    // DOAnchorPosY towards 0 reads 20 halfway; from the panel's initial y of 20 it would read 10.
    const Case cases[] = {
        {"DOAnchorPos",
         [&] {
             return DOAnchorPos(rt, {30, 40}, 1.0f);
         },
         [&] { return rt->AnchoredPosition().x; }, 20.0f, 30.0f},
        {"DOAnchorPosY", [&] { return DOAnchorPosY(rt, 0.0f, 1.0f); }, [&] { return rt->AnchoredPosition().y; }, 20.0f,
         0.0f},
        {"DOSizeDelta",
         [&] {
             return DOSizeDelta(rt, {200, 50}, 1.0f);
         },
         [&] { return rt->SizeDelta().x; }, 150.0f, 200.0f},
        {"Image DOFade", [&] { return DOFade(image, 0.0f, 1.0f); }, [&] { return image->Color().a; }, 0.5f, 0.0f},
        {"Text DOColor",
         [&] {
             return DOColor(label, Color{1, 0, 0, 1}, 1.0f);
         },
         [&] { return label->Color().r; }, 0.5f, 1.0f},
        {"DOFillAmount", [&] { return DOFillAmount(image, 0.0f, 1.0f); }, [&] { return image->FillAmount(); }, 0.5f,
         0.0f},
        {"CanvasGroup DOFade", [&] { return DOFade(group, 0.0f, 1.0f); }, [&] { return group->Alpha(); }, 0.5f, 0.0f},
        {"SpriteRenderer DOColor",
         [&] {
             return DOColor(sprite, Color{0, 0, 1, 1}, 1.0f);
         },
         [&] { return sprite->Color().r; }, 0.5f, 0.0f},
        {"SpriteRenderer DOFade", [&] { return DOFade(sprite, 0.5f, 1.0f); }, [&] { return sprite->Color().a; }, 0.75f,
         0.5f},
        {"Material DOFloat", [&] { return DOFloat(material, 4.0f, "_Glow", 1.0f); },
         [&] { return material->GetFloat("_Glow"); }, 3.0f, 4.0f},
        {"Material DOOffset",
         [&] {
             return DOOffset(material, {1, 0}, 1.0f);
         },
         [&] { return material->MainTextureOffset().x; }, 0.5f, 1.0f},
        {"DOLocalMoveY", [&] { return DOLocalMoveY(t, 2.0f, 1.0f); }, [&] { return t->LocalPosition().y; }, 1.0f, 2.0f},
        {"DORotate beyond 360",
         [&] {
             // Halfway through the full turn z reads 180. The end is the same orientation as the
             // start, so 360 reads back as 0, and the next case starts unturned.
             return DORotate(t, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360);
         },
         [&] { return t->EulerAngles().z; }, 180.0f, 0.0f},
        {"DORotate fast",
         [&] {
             return DORotate(t, {0, 90, 0}, 1.0f);
         },
         [&] { return t->EulerAngles().y; }, 45.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenHandle h = c.start();
        ASSERT_TRUE(h.IsActive());
        RunFor(0.5);
        EXPECT_NEAR(c.read(), c.half, 1e-3f);
        RunFor(0.5);
        EXPECT_NEAR(c.read(), c.end, 1e-3f);
        // A finished tween dies by default, so its handle goes inactive in the frame that reaches
        // the end.
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(ShortcutTweenTest, PunchAndShakeComeBackToWhereTheyStarted) {
    Transform* t = GameObject::Create("Box")->GetTransform();
    t->SetPosition({1, 2, 3});
    // 0.45 s is nine frames: four run before the check that both have moved, five after it.
    DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.45f);
    DOShakePosition(t, 0.45f, 0.3f);
    RunFor(0.2);
    EXPECT_NE(t->LocalScale(), Vector3::one);
    EXPECT_NE(t->Position(), (Vector3{1, 2, 3}));
    RunFor(0.25);
    // Compared exactly, so no rounding residue may stay behind once the effects are over.
    EXPECT_EQ(t->LocalScale(), Vector3::one);
    EXPECT_EQ(t->Position(), (Vector3{1, 2, 3}));
}

TEST_F(ShortcutTweenTest, ShortcutsWithoutATargetMakeNothing) {
    EXPECT_FALSE(DOMove(nullptr, Vector3::one, 1.0f).IsActive());
    // DOFade is overloaded by target type, so a bare nullptr would not say which one is meant.
    EXPECT_FALSE(DOFade(static_cast<CanvasGroup*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_FALSE(DOColor(std::shared_ptr<Material>(), Color::red, 1.0f).IsActive());
    EXPECT_EQ(TweenManager::TotalActive(), 0);
}

TEST_F(ShortcutTweenTest, MaterialTweenDiesWhenTheMaterialIsReleased) {
    auto material = Material::Create("Sprites/Default");
    TweenHandle h = DOColor(material, Color::red, 1.0f);
    RunFor(0.2);
    // Drops the test's reference. The tween must not own the material, or it would keep its own
    // target alive.
    material.reset();
    // Just 0.3 s of the 1 s have passed by now, so an inactive handle cannot mean that the tween
    // completed.
    RunFor(0.1);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
