/*
 * Flies the craft of "OstrovaneGame" through contacts, steering and a pause. A contact is staged
 * by putting a named object on the craft and running a frame, and the object's name decides
 * whether it costs a life, gives one or does nothing. Health, blinking, score and the stop flag
 * are static, so they belong to no single scene object. The joystick turns the finger's place into
 * a vector, the knob follows that vector, and the craft moves in the knob's direction.
 */
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/FineRivozo/Varad/OQVVirtualJoystick.h"
#include "Tests/HotUpdate/FineRivozo/Varad/VaradTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Ostrovane::OQVGameController;
using Ostrovane::OQVPlayerManager;

class VaradCraftTest : public VaradTest {
protected:
    void SetUp() override {
        VaradTest::SetUp();
        Enter("OstrovaneGame");
        Quiet();
    }

    // Icons count from 0, so icon i is lit while more than i lives are left: at health 2, icons 0
    // and 1 are on and icon 2 is off.
    bool IconShown(int i) {
        return Ui()
            .Find("UICanvas/GamePanel/TopBar/Life" + std::to_string(i))
            ->GetComponent<Engine::Image>()
            ->Enabled();
    }
    void Meet(const std::string& name) {
        PutOnCraft(name);
        Step();
    }
};

TEST_F(VaradCraftTest, AHitCostsALifeAndBlinksTwoSecondsInWhichOnlyLifeUpsCount) {
    // Only the difference matters, so the count is taken before the contact.
    const size_t hits = Heard("hit");
    Meet("DoorPanel");
    EXPECT_EQ(OQVPlayerManager::playerHealth, 2);
    EXPECT_TRUE(OQVPlayerManager::reborn);
    EXPECT_EQ(Heard("hit"), hits + 1);
    EXPECT_TRUE(IconShown(1));
    EXPECT_FALSE(IconShown(2));
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    RunFor(0.16);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    RunFor(0.04);
    EXPECT_FLOAT_EQ(Alpha(), 0.85f) << "0.2 s after the hit";
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.85f);

    Meet("LaserBeam");
    EXPECT_EQ(OQVPlayerManager::playerHealth, 2) << "a second hit within 2 s costs nothing";
    // A handle can still be asked whether its object lives after the object is destroyed, which a
    // raw pointer cannot. The life counts on the first frame, and the object is looked for only
    // after a second one.
    const Engine::Handle<Engine::GameObject> lifeUp(PutOnCraft("LifeUpHelper(Clone)"));
    Step();
    EXPECT_EQ(OQVPlayerManager::playerHealth, 3) << "a life-up counts while blinking";
    Step();
    EXPECT_FALSE(lifeUp.Alive());

    // The waits so far add up to 0.4 s. With 1.4 s and 0.16 s more they reach 1.96 s, and the
    // three single frames in between carry the blinking past its 2 s.
    RunFor(1.4);
    EXPECT_TRUE(OQVPlayerManager::reborn);
    RunFor(0.16);
    EXPECT_FALSE(OQVPlayerManager::reborn) << "2.0 s after the hit";
    EXPECT_FLOAT_EQ(Alpha(), 0.85f);
    // Once the blinking is over a contact costs again, from 3 back to 2.
    Meet("VisualPillars");
    EXPECT_EQ(OQVPlayerManager::playerHealth, 2);
}

// At full health a life-up is still eaten, with its sound and its removal, but health stays at 3.
// "DoorCollider" shows that the name only has to contain "Collider", not equal it.
TEST_F(VaradCraftTest, LifeUpsStopAtThreeAndObjectsNamedColliderNeverCost) {
    const size_t eats = Heard("eat");
    const Engine::Handle<Engine::GameObject> lifeUp(PutOnCraft("LifeUpHelper(Clone)"));
    RunFrames(2);
    EXPECT_EQ(Heard("eat"), eats + 1);
    EXPECT_FALSE(lifeUp.Alive());
    EXPECT_EQ(OQVPlayerManager::playerHealth, 3);
    for (const char* name : {"Collider", "DoorCollider"}) {
        Meet(name);
        EXPECT_EQ(OQVPlayerManager::playerHealth, 3) << name;
        EXPECT_FALSE(OQVPlayerManager::reborn) << name;
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(IconShown(i));
}

TEST_F(VaradCraftTest, TheJoystickReadsTheFingerOnceDividedByItsSizeAndTheCraftFollowsTheKnob) {
    auto* joystick = Engine::FindObjectOfType<OQVVirtualJoystick>();
    const Engine::Vector3 start = Craft().GetTransform()->Position();
    // The background is 360 units wide with its pivot at the corner: 150 to the right of its centre is
    // 2 * 330 / 360 - 1 across.
    auto& input = Rt().GetInput();
    const Engine::Vector2 centre = Ui().ScreenCenterOf("UICanvas/GamePanel/Joystick");
    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, centre);
    Step();
    EXPECT_TRUE(OQVVirtualJoystick::isTouching);
    EXPECT_NEAR(joystick->InputVector().Magnitude(), 0.0f, 1e-4f);
    // The finger moves in five steps of 30, one in each frame. Only the last position may count: 2
    // * 330 / 360 - 1 = 0.833, not a sum over the moves.
    for (int i = 1; i <= 5; ++i) {
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, centre + Engine::Vector2{30.0f * i, 0.0f});
        Step();
    }
    EXPECT_NEAR(joystick->InputVector().x, 2.0f * 330.0f / 360.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(joystick->InputVector().y, 0.0f, 1e-4f);
    const Engine::Vector2 knob = Engine::FindObjectOfType<OQVPlayerManager>()->joyStickTrans->AnchoredPosition();
    // The knob travels up to 120 units, so 0.833 puts it 100 units to the right.
    EXPECT_NEAR(knob.x, joystick->InputVector().x * 120.0f, 1e-2f);

    // Steering takes only the knob's direction: speed 3 to the right on the screen, whatever the push.
    const float x = Craft().GetTransform()->Position().x;
    RunFor(0.5);
    // At full speed 0.5 s gives 3 * 0.5 = 1.5. Scaled by the push of 0.833 it would be 1.25, well
    // outside the tolerance.
    EXPECT_NEAR(Craft().GetTransform()->Position().x - x, 1.5f, 0.07f);
    EXPECT_NEAR(Craft().GetTransform()->Position().z, start.z, 1e-4f);
    EXPECT_GT(Craft().GetTransform()->Position().x, start.x);

    // Far up and out: the length is held at 1 and the craft stops at the corridor's edge.
    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, centre + Engine::Vector2{400.0f, 400.0f});
    Step();
    // Unclamped, each axis would read 2 * 580 / 360 - 1 = 2.22, a length of about 3.14.
    EXPECT_NEAR(joystick->InputVector().Magnitude(), 1.0f, 1e-4f);
    RunFor(5.0);
    // Up on the stick is z in the world, so the diagonal push has to reach both limits while the
    // height stays fixed.
    EXPECT_FLOAT_EQ(Craft().GetTransform()->Position().x, OQVPlayerManager::kMaxX);
    EXPECT_FLOAT_EQ(Craft().GetTransform()->Position().z, OQVPlayerManager::kMaxZ);
    EXPECT_FLOAT_EQ(Craft().GetTransform()->Position().y, OQVPlayerManager::kHeight);

    input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, centre + Engine::Vector2{400.0f, 400.0f});
    Step();
    EXPECT_FALSE(OQVVirtualJoystick::isTouching);
    EXPECT_EQ(joystick->InputVector(), (Engine::Vector2{0.0f, 0.0f}));
    const Engine::Vector3 held = Craft().GetTransform()->Position();
    RunFor(0.5);
    // Exact equality is meant: after the release the craft must not drift at all.
    EXPECT_EQ(Craft().GetTransform()->Position(), held);
}

TEST_F(VaradCraftTest, APauseStopsTheCraftTheScoreAndTheTravellersAndRKeyRestarts) {
    Game().createDoor = true;
    RunFor(1.5);
    // At least one of the three kinds must have a copy, since two empty lists would compare equal
    // below and prove nothing.
    ASSERT_FALSE(Copies("DoorRight").empty() && Copies("DoorLeft").empty() && Copies("TwinDoor").empty());
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnPause"));
    const int score = OQVPlayerManager::playerScore;
    std::vector<float> zs;
    for (const char* door : {"DoorRight", "DoorLeft", "TwinDoor"}) {
        for (const Engine::GameObject* go : Copies(door)) zs.push_back(go->GetTransform()->Position().z);
    }
    RunFor(2.0);
    EXPECT_EQ(OQVPlayerManager::playerScore, score);
    std::vector<float> after;
    for (const char* door : {"DoorRight", "DoorLeft", "TwinDoor"}) {
        for (const Engine::GameObject* go : Copies(door)) after.push_back(go->GetTransform()->Position().z);
    }
    EXPECT_EQ(after, zs);

    // The scene's name is the same before and after the restart, so the dead handle is what proves
    // the reload.
    const Engine::Handle<OQVGameController> first(&Game());
    Rt().GetInput().InjectKey(Engine::KeyCode::R, true);
    RunFrames(2);
    Rt().GetInput().InjectKey(Engine::KeyCode::R, false);
    Step();
    EXPECT_FALSE(first.Alive());
    EXPECT_EQ(Active(), "OstrovaneGame");
    // The flag is static and a reload alone does not reset it, so the restart has to clear it or
    // the new game would stand still.
    EXPECT_FALSE(OQVGameController::isStopGame);
}

}  // namespace
}  // namespace Lumora::Testing
