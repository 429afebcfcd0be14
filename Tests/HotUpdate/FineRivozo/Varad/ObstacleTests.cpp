/*
 * Checks the doors, life-ups and lasers of the corridor in real scenes, with random draws scripted
 * and spawning switched off. A test enters a scene through Start, queues the draws, makes a copy
 * of a template and then lets simulated time run while it watches positions, flags and sounds. The
 * draws must be queued before the copy is made, because a door takes its wait, speed and places
 * while it is instantiated, and they are cleared afterwards so that leftovers do not steer later
 * draws. The door-family and life-up tests switch a spawner back on instead and look up what it
 * made with Copies.
 */
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/Varad/OQVDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/Varad/OQVHelperController.h"
#include "HotUpdate/FineRivozo/Varad/OQVLaserManagar.h"
#include "HotUpdate/FineRivozo/Varad/OQVTwinDoorManager.h"
#include "Tests/HotUpdate/FineRivozo/Varad/VaradTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Ostrovane::OQVDoorManager;
using Ostrovane::OQVGameController;
using Ostrovane::OQVTwinDoorManager;

class VaradObstacleTest : public VaradTest {
protected:
    // The scene has to be entered first, because Quiet looks up the controller and the helper in
    // it.
    void Start(const std::string& scene) {
        Enter(scene);
        Quiet();
    }
    // A copy of the first template of `family`, made as a spawn makes it, at depth 10, held there so a test can
    // watch it for as long as it likes.
    static Engine::GameObject* Copy(const std::vector<Engine::Handle<Engine::GameObject>>& family) {
        const Engine::GameObject* original = family.front().Get();
        Engine::Vector3 at = original->GetTransform()->Position();
        // Only the depth is replaced. The template's x and y are kept, so a copy of a right door
        // still stands on its own side.
        at.z = 10.0f;
        Engine::GameObject* copy = Engine::Instantiate(*original, at, Engine::Quaternion::identity);
        copy->GetComponent<Ostrovane::OQVGlobalObjectMover>()->SetEnabled(false);
        return copy;
    }
    // A single door's manager sits on this child, while a twin door carries its manager on the
    // root. Tests that read a manager have to start from the right object.
    static Engine::Transform* Panel(Engine::GameObject* door) { return door->GetTransform()->Find("DoorPanel"); }
};

// One row gives a level and a door kind with the two ends that doorOpenDelay may reach there. The
// twin flag picks both the template family and the object on which the manager is found.
struct DelayCase {
    const char* name;
    int level;
    bool twin;
    float shortest, longest;
};

TEST_F(VaradObstacleTest, DoorsWaitLessAndCloseFasterAsTheLevelRises) {
    Start("OstrovaneGame");
    // Scripted extremes clamp to the ends of each draw: the wait, then the closing speed (then the closing place).
    const DelayCase cases[] = {
        {"single door, level 1", 1, false, 0.5f, 1.0f},
        {"single door, level 4", 4, false, 0.0f, 0.2f},
        {"twin door, level 1", 1, true, 0.1f, 1.0f},
        {"twin door, level 2", 2, true, 0.0f, 0.1f},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The level has to be set before the copy, since the delay is read back right after it
        // with no frame in between. A level set later would not reach the draw.
        OQVGameController::current_level = c.level;
        for (const bool longest : {false, true}) {
            // Only the first value changes between the two passes. For a single door at level 1,
            // -100 ends as a wait of 0.5 and 100 as a wait of 1.0.
            Engine::Random::PushScripted({longest ? 100.0 : -100.0, 100.0, 0.0});
            Engine::GameObject* door = Copy(c.twin ? Game().TwinDoorArray : Game().doorArrayRight);
            const float delay = c.twin ? door->GetComponent<OQVTwinDoorManager>()->doorOpenDelay
                                       : Panel(door)->GetGameObject()->GetComponent<OQVDoorManager>()->doorOpenDelay;
            EXPECT_FLOAT_EQ(delay, longest ? c.longest : c.shortest);
            Engine::Random::ClearScripted();
            Engine::DestroyImmediate(door);
        }
    }
    // At level 4 a single door closes at 0.3 x [0.8, 2.33].
    OQVGameController::current_level = 4;
    for (const double end : {-100.0, 100.0}) {
        // The wait is fixed at 0.0 here, and the second value, the speed, goes to either end.
        Engine::Random::PushScripted({0.0, end, 0.0});
        Engine::GameObject* door = Copy(Game().doorArrayLeft);
        // The low end is 0.3 x 0.8 = 0.24 and the high end is 0.3 x (4/3 + 1) = 0.7.
        EXPECT_FLOAT_EQ(Panel(door)->GetGameObject()->GetComponent<OQVDoorManager>()->closingSpeed,
                        end < 0 ? 0.24f : 0.3f * (4.0f / 3.0f + 1.0f));
        Engine::Random::ClearScripted();
        Engine::DestroyImmediate(door);
    }
}

TEST_F(VaradObstacleTest, AColouredRightDoorStartsOutsideAndStopsExactlyAtItsDrawnPlace) {
    Start("VaradGame");
    for (const double end : {-100.0, 100.0}) {
        SCOPED_TRACE(end);
        // Wait, speed, closing place, starting place.
        Engine::Random::PushScripted({0.0, 100.0, end, end});
        Engine::GameObject* door = Copy(Game().doorArrayRight);
        Engine::Random::ClearScripted();
        Engine::Transform* panel = Panel(door);
        EXPECT_FLOAT_EQ(door->GetTransform()->Find("Stand")->Position().x, 2.8f);
        EXPECT_FLOAT_EQ(panel->Position().x, end < 0 ? 5.3f : 6.46f);
        // The panel has 6.2 or 6.56 units to cover. The long run also shows that it holds its stop
        // instead of sliding on.
        RunFor(20.0);
        EXPECT_NEAR(panel->Position().x, end < 0 ? -0.9f : -0.1f, 1e-5f);
        Engine::DestroyImmediate(door);
    }
}

TEST_F(VaradObstacleTest, APlainDoorSlidesInItsOwnFrameAndAlarmsAfterItsWait) {
    Start("OstrovaneGame");
    const size_t alarms = Heard("doorAlarm");
    // The wait is 0.5 s, so the checks at 0.44 s and 0.54 s lie on either side of it. The -100
    // clamps the closing place to its lower end, 0.6.
    Engine::Random::PushScripted({0.5, 100.0, -100.0});
    Engine::GameObject* door = Copy(Game().doorArrayLeft);
    Engine::Random::ClearScripted();
    auto* manager = Panel(door)->GetGameObject()->GetComponent<OQVDoorManager>();
    EXPECT_TRUE(manager->newSceneType);
    EXPECT_FLOAT_EQ(manager->closingPosition, 0.6f);
    // The local position is compared, since this panel slides relative to its door and not to the
    // world.
    const float startX = Panel(door)->LocalPosition().x;
    RunFor(0.44);
    EXPECT_FALSE(manager->doorCanOpen);
    EXPECT_FLOAT_EQ(Panel(door)->LocalPosition().x, startX);
    RunFor(0.1);
    EXPECT_TRUE(manager->doorCanOpen);
    EXPECT_EQ(Heard("doorAlarm"), alarms + 1);
    RunFor(30.0);
    EXPECT_FLOAT_EQ(Panel(door)->LocalPosition().x, 0.6f);
}

TEST_F(VaradObstacleTest, TwinPanelsNeverCrossTheirStops) {
    Start("RainNightGame");
    // No wait and the top speed make the largest movement per frame, which is where a panel would
    // most easily overshoot its stop.
    Engine::Random::PushScripted({0.0, 100.0});
    Engine::GameObject* door = Copy(Game().TwinDoorArray);
    Engine::Random::ClearScripted();
    Engine::Transform* right = door->GetTransform()->Find("DoorRight");
    Engine::Transform* left = door->GetTransform()->Find("DoorLeft");
    EXPECT_FLOAT_EQ(right->Position().x, 6.46f);
    EXPECT_FLOAT_EQ(left->Position().x, -6.46f);
    float lastRight = right->Position().x;
    // The stops are checked every half second for 20 s, not just at the end, so a panel that
    // overshoots and comes back would show at these samples. The right panel may also never move
    // outwards again between two samples.
    for (int i = 0; i < 40; ++i) {
        RunFor(0.5);
        EXPECT_GE(right->Position().x, 3.6f);
        // The two stops are not mirror images: the right panel ends at 3.6 and the left one at
        // -3.595.
        EXPECT_LE(left->Position().x, -3.595f);
        EXPECT_LE(right->Position().x, lastRight);
        lastRight = right->Position().x;
    }
    EXPECT_FLOAT_EQ(right->Position().x, 3.6f);
    EXPECT_FLOAT_EQ(left->Position().x, -3.595f);
}

// The draw selects the family. The x is where that family stands, and farthest is the far end of
// its depth range.
struct FamilyCase {
    double draw;
    const char* family;
    float x, farthest;
};

TEST_F(VaradObstacleTest, ASpawnTickPicksTheDoorFamilyByItsDraw) {
    const FamilyCase cases[] = {
        {0.1, "DoorRight", 2.7f, 14.0f},
        {0.5, "DoorLeft", -2.7f, 14.0f},
        {0.8, "TwinDoor", 0.0f, 10.0f},
        {0.0, "TwinDoor", 0.0f, 10.0f},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        // The scene is entered again for each case, because Copies must find exactly one door of
        // the family.
        Start("OstrovaneGame");
        Game().createDoor = true;
        // The family draw, the template, the depth (the far end); the rest of the draws go to the door itself.
        Engine::Random::PushScripted({c.draw, 0.0, 100.0});
        RunFor(1.0);
        Engine::Random::ClearScripted();
        const std::vector<Engine::GameObject*> copies = Copies(c.family);
        ASSERT_EQ(copies.size(), 1u);
        const Engine::Vector3 at = copies[0]->GetTransform()->Position();
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, 0.4f);
        // The depth draw of 100 clamps to the far end, and the door has already travelled a little
        // since its spawn. A door with far end 14 must therefore lie above 13.9 and at most at 14.
        EXPECT_LE(at.z, c.farthest);
        EXPECT_GT(at.z, c.farthest - 0.1f);
    }
}

TEST_F(VaradObstacleTest, ADoorThatOverlapsALifeUpRemovesIt) {
    Start("OstrovaneGame");
    Ostrovane::OQVHelperController* helper = &Helper();
    const Engine::GameObject* original = helper->helpers.front().Get();
    // A right door's panel waits outside the corridor, from x 5.7 to 9.7.
    const Engine::Handle<Engine::GameObject> inside(
        Engine::Instantiate(*original, {7.0f, 0.52f, 10.0f}, Engine::Quaternion::identity));
    const Engine::Handle<Engine::GameObject> apart(
        Engine::Instantiate(*original, {7.0f, 0.52f, 12.0f}, Engine::Quaternion::identity));
    Engine::Random::PushScripted({0.0, 100.0, 0.0});
    const Engine::Handle<Engine::GameObject> door(Copy(Game().doorArrayRight));
    Engine::Random::ClearScripted();
    // Handles are used because the overlap destroys an object. They can still be asked whether it
    // lives, where a raw pointer would dangle.
    RunFor(0.3);
    EXPECT_FALSE(inside.Alive());
    EXPECT_TRUE(apart.Alive());
    EXPECT_TRUE(door.Alive());
}

TEST_F(VaradObstacleTest, LifeUpsFallEveryTenToTwentySecondsAtTheNearEnd) {
    Start("VaradGame");
    Ostrovane::OQVHelperController* helper = &Helper();
    helper->SetEnabled(true);
    const float first = helper->rnd;
    EXPECT_GE(first, 10.0f);
    EXPECT_LE(first, 20.0f);
    // The two runs end 0.1 s before and 0.05 s after the drawn wait, so the drop has to fall
    // between them.
    RunFor(first - 0.1f);
    EXPECT_TRUE(Copies("LifeUpHelper").empty());
    RunFor(0.15);
    ASSERT_EQ(Copies("LifeUpHelper").size(), 1u);
    const Engine::GameObject* lifeUp = Copies("LifeUpHelper")[0];
    EXPECT_FLOAT_EQ(lifeUp->GetTransform()->Position().y, 0.52f);
    // The tolerance leaves room for the way travelled since the drop.
    EXPECT_NEAR(lifeUp->GetTransform()->Position().z, 6.5f, 0.2f);
    EXPECT_LE(std::abs(lifeUp->GetTransform()->Position().x), 3.0f);
    EXPECT_TRUE(IsRedOr(ColourOf(lifeUp->GetTransform()->Find("Heart")->GetGameObject()), ArcadeColors::Blue));
    const float second = helper->rnd;
    EXPECT_GE(second, 10.0f);
    EXPECT_LE(second, 20.0f);
    // The next wait counts from the moment the drop was due, not from the frame that noticed it,
    // so small delays do not add up.
    EXPECT_FLOAT_EQ(helper->startTime, first);
}

TEST_F(VaradObstacleTest, ALaserSwitchesOnAndOffInTurnAndFinishesItsPhaseThroughAPause) {
    Start("OstrovaneGame");
    Engine::GameObject* laser = Copy(Game().laserArray);
    auto* beam = laser->GetTransform()->Find("LaserBeam")->GetGameObject();
    auto* renderer = beam->GetComponent<Engine::MeshRenderer>();
    const size_t sounds = Heard("laser");
    RunFrames(2);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(Heard("laser"), sounds + 1);
    RunFor(1.3);
    EXPECT_FALSE(renderer->Enabled()) << "on for 1.25 s";
    // Paused in the off phase: the phase runs out, the next switch-on waits for play.
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnPause"));
    RunFor(3.0);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(beam->GetComponent<Ostrovane::OQVLaserManagar>()->canLaserStart);
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    // Nothing is run between the click and these checks, so the beam has to come back as soon as
    // play resumes.
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(Heard("laser"), sounds + 2);
}

}  // namespace
}  // namespace Lumora::Testing
