/*
 * Checks the easing curves as plain functions, then the moving decorations of the flying game in
 * its real scene: rolling boxes, thorns and growing cones. The scene tests copy a piece from the
 * environment templates, set its timing fields before its first frame and step the frames by hand.
 * Random durations are pinned by giving the minimum and the maximum the same value, which makes
 * the number of frames predictable.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaEasyType.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGrowingConesPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRollingBoxsPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using L = VovIradaLerpType;

TEST(VovIradaEasyTypeTest, TheThirteenCurvesAtSamplePoints) {
    struct Case {
        L type;
        float quarter, threeQuarters;
    };
    // An ease-in is the power itself: 0.25 squared is 0.0625. An ease-out mirrors it: 1 - 0.75
    // squared = 0.4375. An in-out runs half the way each, 2 * 0.25 squared = 0.125 and 1 - 0.125 =
    // 0.875. The higher powers follow the same pattern.
    for (const Case c : {Case{L::Liner, 0.25f, 0.75f},
                         {L::EaseInQuad, 0.0625f, 0.5625f},
                         {L::EaseOutQuad, 0.4375f, 0.9375f},
                         {L::EaseInOutQuad, 0.125f, 0.875f},
                         {L::EaseInCubic, 0.015625f, 0.421875f},
                         {L::EaseOutCubic, 0.578125f, 0.984375f},
                         {L::EaseInOutCubic, 0.0625f, 0.9375f},
                         {L::EaseInQuart, 0.00390625f, 0.31640625f},
                         {L::EaseOutQuart, 0.68359375f, 0.99609375f},
                         {L::EaseInOutQuart, 0.03125f, 0.96875f},
                         {L::EaseInQuint, 0.0009765625f, 0.2373046875f},
                         {L::EaseOutQuint, 0.7626953125f, 0.9990234375f},
                         {L::EaseInOutQuint, 0.015625f, 0.984375f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(VovIradaEasyType::MatchedLerpType(c.type, 0.25f), c.quarter, 1e-6f);
        EXPECT_NEAR(VovIradaEasyType::MatchedLerpType(c.type, 0.75f), c.threeQuarters, 1e-6f);
        EXPECT_FLOAT_EQ(VovIradaEasyType::MatchedLerpType(c.type, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(VovIradaEasyType::MatchedLerpType(c.type, 1.0f), 1.0f);
    }
    // Called directly instead of through the type: 1 - 4 * 0.25 cubed = 0.9375, the same as in the
    // table.
    EXPECT_FLOAT_EQ(VovIradaEasyType::EaseInOutCubic(0.75f), 0.9375f);
    // Outside the enumeration: t itself. Past 1 the curve goes on (its users clamp the result).
    EXPECT_FLOAT_EQ(VovIradaEasyType::MatchedLerpType(static_cast<L>(13), 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(VovIradaEasyType::MatchedLerpType(static_cast<L>(-1), 0.6f), 0.6f);
    // 1 - (1 - 1.05) squared = 1 - 0.0025: past its end this curve comes down again from 1.
    EXPECT_NEAR(VovIradaEasyType::MatchedLerpType(L::EaseOutQuad, 1.05f), 0.9975f, 1e-6f);
}

class VovIradaDecorationTest : public VovIradaTest {
protected:
    // A copy of environment `e`'s kind `k`, placed and shown at `at`.
    Engine::GameObject* Place(int e, int k, Engine::Vector3 at) {
        // Both indices must exist in the template lists; nothing here checks them. The copy is
        // activated explicitly, so a hidden template still gives a visible piece.
        const Engine::GameObject* original =
            Game().listEnvironmentPathTemplate[static_cast<size_t>(e)].listPath[static_cast<size_t>(k)].Get();
        Engine::GameObject* piece = Engine::Instantiate(*original, at, Engine::Quaternion::identity);
        piece->SetActive(true);
        return piece;
    }
};

TEST_F(VovIradaDecorationTest, ARollTakesThirtyTurnsASecondAndBoxesEndOnTheirPlacesAfterAnyCyclesOrAHide) {
    Enter(VovIradaScenes::kGame);
    Engine::GameObject* piece = Place(1, 2, {0.0f, 0.0f, 2000.0f});
    auto* boxes = piece->GetComponent<VovIradaRollingBoxsPathController>();
    // 1.5 seconds at 30 turns a second are 45 turns, and 45 turns of 2 degrees are the 90 of one
    // roll. One turn is made per frame, so at this step a roll lasts 45 frames, whatever time they
    // add up to.
    boxes->minRotatingTime = boxes->maxRotatingTime = 1.5f;
    Engine::Transform* box = boxes->rollingBoxs[0].Get()->GetTransform();
    const Engine::Vector3 place = box->LocalPosition();
    ASSERT_TRUE(Rt().RunUntil([&] { return boxes->isRotating; }, 5, 0.02));
    // The first of 45 turns of 2 degrees is made; 44 follow, one a frame.
    Engine::Quaternion before = box->Rotation();
    for (int frame = 1; frame < 45; ++frame) {
        Step(0.02);
        EXPECT_NEAR(Engine::Quaternion::Angle(before, box->Rotation()), 2.0f, 0.01f) << frame;
        before = box->Rotation();
    }
    Step(0.02);
    EXPECT_FALSE(boxes->isRotating) << "the frame after the last turn rounds";
    const float z = box->LocalEulerAngles().z;
    // A roll one way ends at 90 and the other way at 270, which is how -90 reads. The exact
    // comparison works because the end of a roll is rounded.
    EXPECT_TRUE(z == 90.0f || z == 270.0f) << z;
    EXPECT_FLOAT_EQ(std::abs(box->LocalPosition().x - place.x), 8.0f) << "one box width over";

    // The other seven rolls of the cycle, a frame of rest after each: back where it began.
    RunFrames(7 * 46, 0.02);
    EXPECT_FALSE(boxes->isRotating);
    EXPECT_NEAR(box->LocalPosition().x, place.x, 1e-4f);
    EXPECT_NEAR(box->LocalPosition().y, place.y, 1e-4f);
    EXPECT_EQ(box->LocalEulerAngles().z, 0.0f);
    // Hidden in mid-roll: back on its recorded place at once, and rolling afresh when shown.
    RunFrames(20, 0.02);
    ASSERT_TRUE(boxes->isRotating);
    piece->SetActive(false);
    // Compared exactly, unlike after the full cycle, and with no frame in between: hiding puts the
    // recorded place back instead of rolling there.
    EXPECT_EQ(box->LocalPosition(), place);
    EXPECT_EQ(box->LocalEulerAngles(), Engine::Vector3::zero);
    piece->SetActive(true);
    EXPECT_EQ(box->LocalPosition(), place);
}

TEST_F(VovIradaDecorationTest, AThornStaysInvisibleUntilTheFlyerComesWithinItsDistanceThenGrowsAndStays) {
    PlayUntouchable();
    const Engine::Vector3 flyer = Flyer().GetTransform()->Position();
    Engine::GameObject* piece = Place(2, 0, flyer + Engine::Vector3{0.0f, -4.0f, 600.0f});
    Engine::Transform* thorn = piece->GetTransform()->Find("Thorn0");
    RunFrames(10, 0.02);
    EXPECT_EQ(thorn->LocalScale(), Engine::Vector3::zero);
    // 600 ahead at 45 a second: within 250 after about 8 s, grown 2 s later at most.
    RunFor(6.0, 0.02);
    EXPECT_EQ(thorn->LocalScale(), Engine::Vector3::zero) << "still beyond its distance";
    // Now 11.2 seconds in, beyond the latest end of growth at about 10, and the thorn is still
    // ahead of the flyer.
    RunFor(5.0, 0.02);
    const float s = thorn->LocalScale().x;
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 2.0f);
    RunFor(1.0, 0.02);
    EXPECT_FLOAT_EQ(thorn->LocalScale().x, s) << "it stays";
}

// Loops with scene values of no length still wait a frame per pass, so a frame always ends.
TEST_F(VovIradaDecorationTest, LoopsOfNoLengthStillWaitAFramePerPass) {
    Enter(VovIradaScenes::kGame);
    Engine::GameObject* cones = Place(0, 1, {0.0f, 0.0f, 2000.0f});
    auto* controller = cones->GetComponent<VovIradaGrowingConesPathController>();
    // No length in either direction, so neither shrinking nor growing has any time to spread over.
    controller->minScalingDownTime = controller->maxScalingDownTime = 0.0f;
    controller->minScalingUpTime = controller->maxScalingUpTime = 0.0f;
    Engine::GameObject* boxes = Place(1, 2, {0.0f, 0.0f, 2500.0f});
    auto* rolling = boxes->GetComponent<VovIradaRollingBoxsPathController>();
    rolling->minRotatingTime = rolling->maxRotatingTime = 0.0f;
    const int64_t frame = Engine::Time::FrameCount();
    RunFrames(10, 0.02);
    EXPECT_EQ(Engine::Time::FrameCount(), frame + 10);
    const float s = cones->GetTransform()->Find("Cone0")->LocalScale().x;
    // Either fully shrunk or at a full size between 1 and 2. A NaN from dividing by a length of
    // zero would fail every one of these comparisons.
    EXPECT_TRUE(s == 0.0f || (s >= 1.0f && s <= 2.0f)) << s;
}

}  // namespace
}  // namespace Lumora::Testing
