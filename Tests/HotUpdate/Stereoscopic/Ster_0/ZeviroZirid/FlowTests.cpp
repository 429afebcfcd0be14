/*
 * Walks the game's scenes by their buttons: home, loading, character and run, with the environment
 * list, the skin carousel and the daily reward on the way. Scene changes pass through a loading
 * scene that reads a target set beforehand, and the tests wait for arrival before they look at the
 * new scene. Purchases and choices are checked in Prefs, since that is what carries them from
 * scene to scene. The reward tests replace the game's clock, so days pass without running frames
 * for them.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ScrollviewSnap.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using Scenes = ZeviroZiridScenes;
constexpr const char* kHomeView = "MainCanvas/HomeView";
// No trailing slash here, so a child's path is appended with its own.
constexpr const char* kReward = "MainCanvas/HomeView/DailyRewardView";

class ZeviroZiridFlowTest : public ZeviroZiridTest {
protected:
    // Now is static and outlives the test. The reward tests set it to a lambda that holds a
    // pointer to the fixture, so the real clock has to be put back before the fixture is
    // destroyed.
    void TearDown() override {
        B_S_DailyRewardItemController::Now = [] { return std::chrono::system_clock::now(); };
        ZeviroZiridTest::TearDown();
    }
    static B_S_CharacterController& Carousel() { return *Engine::FindObjectOfType<B_S_CharacterController>(); }
};

TEST_F(ZeviroZiridFlowTest, EachSceneShowsOnlyItsOwnView) {
    struct Case {
        const char* scene;
        const char* view;
    };
    for (const Case c :
         {Case{Scenes::kHome, "HomeView"}, {Scenes::kCharacter, "CharacterView"}, {Scenes::kIngame, "IngameView"}}) {
        Enter(c.scene);
        // All four views are tested in each scene, so LoadingView is expected to be hidden in all
        // three cases.
        for (const char* view : {"HomeView", "LoadingView", "IngameView", "CharacterView"}) {
            EXPECT_EQ(Shows(std::string("MainCanvas/") + view), std::string(view) == c.view) << c.scene << " " << view;
        }
    }
}

TEST_F(ZeviroZiridFlowTest, TheSkinsButtonPassesTheLoadingSceneWithItsCyclingDots) {
    Enter(Scenes::kHome);
    ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/BtnSkins"));
    ASSERT_TRUE(Rt().RunUntil([this] { return Rt().ActiveSceneName() == Scenes::kLoading; }, 5));
    EXPECT_TRUE(Shows("MainCanvas/LoadingView"));
    EXPECT_FALSE(Shows(kHomeView));
    B_S_SceneLoader* loader = Engine::FindObjectOfType<B_S_SceneLoader>();
    ASSERT_NE(loader, nullptr);
    // The load must already be under way here, since the test goes on to steer this very
    // operation.
    ASSERT_NE(loader->Operation(), nullptr);
    // Held back, so the dots can be watched.
    loader->Operation()->SetAllowSceneActivation(false);
    EXPECT_EQ(TextOf("MainCanvas/LoadingView/LoadingText"), "加载中.");
    // The text gains a dot every 0.1 s and goes from three dots back to one.
    for (const char* dots : {"加载中..", "加载中...", "加载中."}) {
        Rt().RunFor(0.1);
        EXPECT_EQ(TextOf("MainCanvas/LoadingView/LoadingText"), dots);
    }
    // Without this the operation would stay held back and the target scene would not become
    // active.
    loader->Operation()->SetAllowSceneActivation(true);
    EXPECT_TRUE(ArriveAt(Scenes::kCharacter));
}

TEST_F(ZeviroZiridFlowTest, ALoadingSceneWithoutAKnownTargetGoesHome) {
    struct Case {
        const char* target;
        const char* arrives;
    };
    // An empty name, an unknown name and the loading scene itself all fall back to home; the
    // loading scene as its own target would otherwise load itself. Only the last case is a usable
    // target.
    for (const Case c : {Case{"", Scenes::kHome},
                         {"NoSuchScene", Scenes::kHome},
                         {Scenes::kLoading, Scenes::kHome},
                         {Scenes::kCharacter, Scenes::kCharacter}}) {
        // Set before the scene is entered, because the loading scene picks its target from here.
        B_S_SceneLoader::SetTargetScene(c.target, nullptr);
        Enter(Scenes::kLoading);
        EXPECT_TRUE(ArriveAt(c.arrives)) << "target '" << c.target << "' reached " << Rt().ActiveSceneName();
    }
}

TEST_F(ZeviroZiridFlowTest, ChoosingAnEnvironmentEntersTheRunThereAndTheHomeDecorFollowsIt) {
    // Marks the second environment as owned, so it can be chosen without paying.
    Engine::Prefs::SetInt("B_S_ENVIRONMENT_DESERT", 1);
    Enter(Scenes::kHome);
    ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/BtnStart"));
    Rt().RunFor(0.8);
    EXPECT_FALSE(Shows("MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry0/LockPanel"))
        << "the free one shows no lock";
    // Asks for the object's own active flag, because a visibility check would also fail for an
    // entry that is merely scrolled out of sight.
    EXPECT_TRUE(Engine::GameObject::Find("MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry2/LockPanel")
                    ->ActiveSelf())
        << "out of view, but locked";
    // The second entry is brought into view by a drag that snaps to it.
    ASSERT_TRUE(Ui().Drag("MainCanvas/HomeView/EnvironmentView/List/Scroll", {-700.0f, 0.0f}));
    Rt().RunFor(0.4);
    ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry1/BtnSelect"));
    ASSERT_TRUE(ArriveAt(Scenes::kIngame));
    EXPECT_EQ(B_S_IngameManager::EnvironmentIndex(), 1);
    ASSERT_FALSE(Pool().listGroundControl.empty());
    // The ground pool must have been filled from the chosen environment, so its first piece is a
    // clone of the desert ground.
    EXPECT_EQ(Pool().listGroundControl.front()->Name(), "Ground沙漠(Clone)");

    // A restart also goes through the loading scene. The target can be set after this call because
    // no frame runs in between, so the loading scene has not read it yet.
    Director().LoadScene(Scenes::kLoading, 0.0f);
    B_S_SceneLoader::SetTargetScene(Scenes::kIngame, nullptr);
    ASSERT_TRUE(ArriveAt(Scenes::kLoading));
    ASSERT_TRUE(ArriveAt(Scenes::kIngame));
    EXPECT_EQ(B_S_IngameManager::EnvironmentIndex(), 1) << "a restart keeps the environment";
}

TEST_F(ZeviroZiridFlowTest, ALockedEnvironmentIsBoughtOnlyWithEnoughCoins) {
    Enter(Scenes::kHome);
    ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/BtnStart"));
    Rt().RunFor(0.8);
    const std::string snowy = "MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry3/LockPanel/BtnUnlock";
    const std::string desert = "MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry1/LockPanel/BtnUnlock";
    ASSERT_TRUE(Ui().Drag("MainCanvas/HomeView/EnvironmentView/List/Scroll", {-700.0f, 0.0f}));
    Rt().RunFor(0.4);
    // The button's flag is read from the component, so the entry does not need to be in view.
    EXPECT_FALSE(Engine::GameObject::Find(snowy)->GetComponent<Engine::Button>()->Interactable()) << "1200 > 500";
    ASSERT_TRUE(Ui().Click(desert));
    // The purse starts at 500 and the desert takes all of it, so having exactly the price is
    // enough.
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_ENVIRONMENT_DESERT", 0), 1);
    EXPECT_FALSE(Shows("MainCanvas/HomeView/EnvironmentView/List/Scroll/Content/Entry1/LockPanel"));
}

TEST_F(ZeviroZiridFlowTest, TheEnvironmentListSnapsToTheNearestWholeEntryAndTicks) {
    Enter(Scenes::kHome);
    ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/BtnStart"));
    Rt().RunFor(0.8);
    auto* snap = Engine::FindObjectOfType<B_S_ScrollviewSnap>();
    ASSERT_NE(snap, nullptr);
    const float step = snap->Step();
    ASSERT_FLOAT_EQ(step, 900.0f);
    struct Case {
        float at;
        int entry;
    };
    // The content moves left, so entries lie at negative offsets. With a step of 900, -1.6 steps
    // is -1440 and rounds to entry 2; -2.5 is a tie between 2 and 3 and goes to 2. Offsets beyond
    // either end are clamped: -7 gives the last entry, 3, and 1.2 gives 0.
    for (const Case c : {Case{-1.6f, 2}, {-0.4f, 0}, {-2.5f, 2}, {-7.0f, 3}, {1.2f, 0}}) {
        EXPECT_EQ(snap->SnapIndex(c.at * step), c.entry) << c.at << " steps";
    }
    const size_t ticks = Heard("tick");
    ASSERT_TRUE(Ui().Drag("MainCanvas/HomeView/EnvironmentView/List/Scroll", {-1500.0f, 0.0f}));
    Rt().RunFor(0.4);
    const Engine::Transform* content =
        Engine::GameObject::Find("MainCanvas/HomeView/EnvironmentView/List/Scroll/Content")->GetTransform();
    // At rest the offset is a whole multiple of the step, for example -1800, which leaves a
    // remainder of 0.
    EXPECT_NEAR(std::fmod(-content->LocalPosition().x, step), 0.0f, 0.01f) << "rests on a whole entry";
    // An unmoved list at 0 would pass the remainder check as well, so the movement is checked
    // separately.
    EXPECT_LT(content->LocalPosition().x, -1.0f) << "the drag moved it on";
    // The list slides sideways only; its height must stay as it was.
    EXPECT_FLOAT_EQ(content->LocalPosition().y, -60.0f);
    EXPECT_EQ(Heard("tick"), ticks + 1);
}

TEST_F(ZeviroZiridFlowTest, TheCarouselOpensOnAClampedSkinAndSlidesOnlyWithinTheRow) {
    // Stored before the scene is entered, and out of range on purpose: the valid skins are 0 to 3.
    Engine::Prefs::SetInt("B_S_FELMOOR_CURRENT_SKIN", 9);
    Enter(Scenes::kCharacter);
    const int last = static_cast<int>(Carousel().listCharacterInfor.size()) - 1;
    ASSERT_EQ(last, 3);
    EXPECT_EQ(Carousel().currentCharacterIndex, last) << "a stored 9 with four skins opens on the last";
    EXPECT_EQ(Hub().CharacterContainer()->SelectedSkinIndex(), last) << "every reader clamps it";
    // Lets the opening movement end, because clicks during a slide are ignored.
    Rt().RunFor(1.2);
    ASSERT_FALSE(Carousel().isMoving);
    // Backward leads to higher indices and forward to lower ones, so backward has nowhere to go
    // from the last skin.
    ASSERT_TRUE(Ui().Click("MainCanvas/CharacterView/BtnBackward"));
    EXPECT_FALSE(Carousel().isMoving) << "back on the last skin does not move the row";
    ASSERT_TRUE(Ui().Click("MainCanvas/CharacterView/BtnForward"));
    EXPECT_TRUE(Carousel().isMoving);
    EXPECT_EQ(Carousel().currentCharacterIndex, last - 1);
    // The click itself still lands on the button; it is the carousel that drops it while isMoving
    // is set.
    ASSERT_TRUE(Ui().Click("MainCanvas/CharacterView/BtnForward"));
    EXPECT_EQ(Carousel().currentCharacterIndex, last - 1) << "nothing during a slide";
    Rt().RunFor(1.2);
    // After the slide the current skin rests at z = 0 at twice its size.
    EXPECT_NEAR(Carousel().Current()->GetTransform()->Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(Carousel().Current()->GetTransform()->LocalScale().x, 2.0f, 1e-3f);
    EXPECT_TRUE(Shows("MainCanvas/CharacterView/UnlockGroup")) << "skin 2 costs 600";
    EXPECT_FALSE(Engine::GameObject::Find("MainCanvas/CharacterView/UnlockGroup/BtnUnlock")
                     ->GetComponent<Engine::Button>()
                     ->Interactable());
}

TEST_F(ZeviroZiridFlowTest, SelectingASkinStoresItsPositionAndGoesHome) {
    // Marks skin 1 as owned, so the carousel offers selecting it instead of unlocking it. With no
    // stored choice the row opens on skin 0, and one step backward reaches skin 1.
    Engine::Prefs::SetInt("B_S_SKIN_OCEAN", 1);
    Enter(Scenes::kCharacter);
    Rt().RunFor(1.2);
    ASSERT_TRUE(Ui().Click("MainCanvas/CharacterView/BtnBackward"));
    Rt().RunFor(1.2);
    ASSERT_TRUE(Shows("MainCanvas/CharacterView/SelectGroup"));
    ASSERT_TRUE(Ui().Click("MainCanvas/CharacterView/SelectGroup/BtnSelect"));
    EXPECT_EQ(Engine::Prefs::GetInt("B_S_FELMOOR_CURRENT_SKIN", -1), 1);
    EXPECT_TRUE(ArriveAt(Scenes::kHome));
}

// Runs the reward view on a clock the test moves by hand. It inherits the TearDown that puts the
// real clock back.
class ZeviroZiridRewardTest : public ZeviroZiridFlowTest {
protected:
    using Clock = std::chrono::system_clock;
    void SetUp() override {
        ZeviroZiridFlowTest::SetUp();
        _now = Clock::from_time_t(1'700'000'000);
        // Has to be in place before the home scene is entered, so that times stored while it
        // starts already come from the test's clock.
        B_S_DailyRewardItemController::Now = [this] { return _now; };
        Enter(Scenes::kHome);
        ASSERT_TRUE(Ui().Click("MainCanvas/HomeView/BtnReward"));
        Step();
    }
    // Moves only the reward clock; the game runs a single frame, in which it notices the new time.
    void Later(std::chrono::seconds by) {
        _now += by;
        Step();
    }
    bool Claimable() { return Shows(std::string(kReward) + "/BtnClaim"); }
    Clock::time_point _now;
};

TEST_F(ZeviroZiridRewardTest, EachDayComesTwentyFourHoursAfterTheLastClaim) {
    EXPECT_TRUE(Claimable()) << "the first day at once";
    ASSERT_TRUE(Ui().Click(std::string(kReward) + "/BtnClaim"));
    EXPECT_EQ(Engine::Prefs::GetInt("CLAIMED_DAY_1", 0), 1);
    // Claiming a day stores the current time under the next day's key, and the 24 hours are
    // counted from it.
    EXPECT_EQ(Engine::Prefs::GetString("TIME_DAY_2", ""), B_S_DailyRewardItemController::FormatTime(_now));
    // Gives the total time to reach its new value: 500 + 20 = 520.
    Rt().RunFor(0.8);
    EXPECT_EQ(Total(), 520);
    Step();
    EXPECT_FALSE(Claimable());
    // Still the full day, as running frames does not move the test's clock. The parts are written
    // without leading zeros.
    EXPECT_EQ(TextOf(std::string(kReward) + "/NextCount"), "24:0:0");
    // 23:59:30 of the 24 hours are gone, so 30 seconds are left.
    Later(std::chrono::hours(23) + std::chrono::minutes(59) + std::chrono::seconds(30));
    EXPECT_FALSE(Claimable());
    EXPECT_EQ(TextOf(std::string(kReward) + "/NextCount"), "0:0:30");
    // Brings the wait to exactly 24 hours, which already counts as due.
    Later(std::chrono::seconds(30));
    EXPECT_TRUE(Claimable());
}

TEST_F(ZeviroZiridRewardTest, TheLastDayClearsEveryClaimAndTheFirstIsDueAgain) {
    // Claims all eight days, each a full day after the one before; the eighth claim resets the
    // cycle.
    for (int day = 0; day < 8; ++day) {
        ASSERT_TRUE(Claimable()) << "day " << day + 1;
        ASSERT_TRUE(Ui().Click(std::string(kReward) + "/BtnClaim"));
        Later(std::chrono::hours(24));
    }
    // The default of -1 would show a missing key, so the claims must be stored as 0, not deleted.
    for (int day = 1; day <= 8; ++day) EXPECT_EQ(Engine::Prefs::GetInt("CLAIMED_DAY_" + std::to_string(day), -1), 0);
    EXPECT_TRUE(Claimable());
}

TEST_F(ZeviroZiridRewardTest, AnUnreadableStartTimeCountsAsAbsentAndWaitsADay) {
    ASSERT_TRUE(Ui().Click(std::string(kReward) + "/BtnClaim"));
    Engine::Prefs::SetString("TIME_DAY_2", "2024:13:99:x");
    // 30 hours would have been enough for the time stored by the claim, so the refusal shows that
    // the wait starts over from now.
    Later(std::chrono::hours(30));
    EXPECT_FALSE(Claimable()) << "read as absent, it is stored as now";
    EXPECT_EQ(Engine::Prefs::GetString("TIME_DAY_2", ""), B_S_DailyRewardItemController::FormatTime(_now));
    Later(std::chrono::hours(24));
    EXPECT_TRUE(Claimable());
}

}  // namespace
}  // namespace Lumora::Testing
