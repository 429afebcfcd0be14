/*
 * Covers the home scene and the character carousel: the level reset, the endless road, the
 * buttons, and dragging, unlocking and selecting characters. Most tests write saved values first
 * and enter the scene afterwards, because the scene takes its level, selected character and
 * unlocks from them. Input is injected as mouse events with a frame stepped after each, and the
 * results are read from the characters' positions along z, where 0 is the front. The selection
 * test goes on into the run to see the stored character worn by the skater.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SavedKeys.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora::Testing {
namespace {

using Scenes = DozedizEruvorScenes;
// The same height for press, motion and release, so that a drag is purely horizontal.
constexpr float kY = 900.0f;
const char* const kCharacterView = "MainCanvas/ViewManager/CharacterView";

// The accessors look the carousel up on each call, so they still fit after a test has entered the
// scene again.
class DozedizEruvorHomeTest : public DozedizEruvorTest {
protected:
    static H_S_CharacterManager& Carousel() { return *Engine::FindObjectOfType<H_S_CharacterManager>(); }
    static H_S_CharacterInforController* At(size_t i) { return Carousel().listCharacterInforController[i].Get(); }
    static float Z(size_t i) { return At(i)->GetTransform()->Position().z; }
    static Engine::Button* Unlock() {
        return Engine::GameObject::Find(std::string(kCharacterView) + "/BtnUnlock")->GetComponent<Engine::Button>();
    }
    // A press, `pixels` of horizontal motion over `frames` frames, and the release.
    void Swipe(float pixels, int frames) {
        // The speed of a swipe is `pixels` over `frames`: -600 over 6 moves 100 pixels a frame.
        // With 0 pixels over 1 frame it is a tap.
        Rt().GetInput().InjectMouseButton(0, true, {540.0f, kY});
        Step();
        for (int i = 1; i <= frames; ++i) {
            Rt().GetInput().InjectMouseMove({540.0f + pixels * static_cast<float>(i) / static_cast<float>(frames), kY});
            Step();
        }
        Rt().GetInput().InjectMouseButton(0, false, {540.0f + pixels, kY});
        Step();
    }
};

TEST_F(DozedizEruvorHomeTest, TheHomeStartsALevelOfAtLeast1040OverAtOne) {
    struct Case {
        int stored, after;
    };
    for (const Case c : {Case{1040, 1}, {1039, 1039}, {5000, 1}}) {
        // Stored before the scene is entered, because the home applies the limit as it starts.
        // 1039 is the highest value of the three that is kept and 1040 already goes back to 1.
        Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, c.stored);
        Enter(Scenes::kHome);
        EXPECT_EQ(Engine::Prefs::GetInt(H_S_SavedKeys::SAVED_LEVEL, 0), c.after) << c.stored;
        EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/HomeView"));
    }
}

TEST_F(DozedizEruvorHomeTest, TheHomeRoadRunsTowardTheCameraWithoutEnd) {
    Enter(Scenes::kHome);
    const Engine::Transform* roads = Engine::GameObject::Find("Roads")->GetTransform();
    const Engine::Transform* first = roads->GetChild(0);
    ASSERT_EQ(first->ChildCount() > 0, true);
    EXPECT_NE(first->Find("Forest_Left_Ground_0(Clone)"), nullptr) << "lined with the last run's scenery";
    const float z = roads->Position().z;
    Rt().RunFor(1.0);
    // 25 units a second, with half a unit allowed for the frames not ending exactly on the second.
    EXPECT_NEAR(roads->Position().z, z - 25.0f, 0.5f);
    Rt().RunFor(4.0);
    for (const Engine::Transform* road : roads->Children()) {
        // After five seconds the row has travelled about 125 units. The extra unit past -30 leaves
        // room for a piece that crosses the limit between two frames.
        EXPECT_GT(road->Position().z, -31.0f) << "a piece passed -30 goes to the far end";
    }
}

TEST_F(DozedizEruvorHomeTest, TheHomeButtonsLeadToTheRunAndTheCarouselThroughTheLoadingScene) {
    Enter(Scenes::kHome);
    ASSERT_TRUE(Ui().Click("MainCanvas/ViewManager/HomeView/BtnCharacter"));
    // A click just starts the change, which passes through the loading scene, so each leg waits
    // for its target before the next button is pressed.
    ASSERT_TRUE(ArriveAt(Scenes::kCharacter));
    Rt().RunFor(0.8);
    EXPECT_TRUE(Ui().IsVisible(kCharacterView)) << "faded in";
    ASSERT_TRUE(Ui().Click(std::string(kCharacterView) + "/BtnClose"));
    ASSERT_TRUE(ArriveAt(Scenes::kHome));
    ASSERT_TRUE(Ui().Click("MainCanvas/ViewManager/HomeView/BtnPlay"));
    ASSERT_TRUE(ArriveAt(Scenes::kIngame));
    EXPECT_TRUE(Rt().RunUntil([] { return Skater().PlayerState() == H_S_PlayerState::Player_Living; }, 60));
    EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/IngameView"));
}

TEST_F(DozedizEruvorHomeTest, TheCarouselStandsTheSelectedCharacterInFrontAndTheRest20Apart) {
    Engine::Prefs::SetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, 9);
    Enter(Scenes::kCharacter);
    const size_t n = Carousel().listCharacterInforController.size();
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(Carousel().currentCharacterIndex, 3) << "a stored index past the list is clamped";
    // Offsets are counted from the selected index 3, so the four stand at -60, -40, -20 and 0.
    for (size_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(Z(i), 20.0f * (static_cast<float>(i) - 3.0f));
    EXPECT_FLOAT_EQ(At(3)->GetTransform()->LocalScale().x, 1.5f);
    EXPECT_TRUE(At(0)->IsUnlocked()) << "a free character is unlocked when its copy is made";
    EXPECT_FALSE(At(3)->IsUnlocked());
    const auto& originals = Hub().CharacterContainer()->CharacterInforControllers();
    EXPECT_EQ(At(0)->skaterMeshRenderer->GetMaterial()->Color(), originals[0]->CharacterMaterial()->Color())
        << "unlocked: in its own colours";
    EXPECT_EQ(At(3)->skaterMeshRenderer->GetMaterial()->Color(), (Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}))
        << "locked: black";
}

TEST_F(DozedizEruvorHomeTest, ADragMovesTheRowOnlyPastFivePixelsAndAReleaseSnapsTheNearestToTheFront) {
    Enter(Scenes::kCharacter);
    ASSERT_FLOAT_EQ(Z(0), 0.0f);
    Rt().GetInput().InjectMouseButton(0, true, {540.0f, kY});
    Step();
    // Distance counts from the press at 540, so 536 is 4 pixels away and 534, the next position,
    // is 6.
    Rt().GetInput().InjectMouseMove({536.0f, kY});
    Step();
    EXPECT_FLOAT_EQ(Z(0), 0.0f) << "4 pixels move nothing";
    Rt().GetInput().InjectMouseMove({534.0f, kY});
    Step();
    EXPECT_LT(Z(0), 0.0f) << "6 pixels toward -x move the row toward -z";
    // Counted just before the release, so that sounds heard earlier in the drag don't matter.
    const size_t ticks = Heard("tick");
    Rt().GetInput().InjectMouseButton(0, false, {534.0f, kY});
    Step();
    EXPECT_EQ(Heard("tick"), ticks + 1);
    EXPECT_TRUE(Carousel().IsSnaping());
    Rt().RunFor(0.4);
    EXPECT_FALSE(Carousel().IsSnaping());
    EXPECT_NEAR(Z(0), 0.0f, 1e-4f) << "the nearest one snapped back to the front";
    EXPECT_TRUE(At(0)->IsSpinning());
    // A fast swipe toward -x carries the row on to the next character.
    Swipe(-600.0f, 6);
    Rt().RunFor(0.4);
    // How many characters the swipe passes is left open. The test asks that the nearest one is
    // also the current one, stands at the front and is no longer the first.
    EXPECT_EQ(Carousel().Nearest(), Carousel().currentCharacterController.Get());
    EXPECT_NEAR(Carousel().currentCharacterController->GetTransform()->Position().z, 0.0f, 1e-3f);
    EXPECT_NE(Carousel().currentCharacterController.Get(), At(0));
    EXPECT_FALSE(At(0)->IsSpinning()) << "the old front character turns back to rest";
}

TEST_F(DozedizEruvorHomeTest, TheFrontCharacterKeepsOneSpinHoweverOftenTheRowIsTapped) {
    Enter(Scenes::kCharacter);
    // Three taps, each a press and a release without travel. If each one started a spin of its
    // own, the turn measured below would come to about 150 degrees instead of 50.
    for (int i = 0; i < 3; ++i) Swipe(0.0f, 1);
    Rt().RunFor(0.4);
    const float from = At(0)->GetTransform()->EulerAngles().y;
    Rt().RunFor(1.0, 1.0 / 60.0);
    float turned = At(0)->GetTransform()->EulerAngles().y - from;
    // The angle wraps at 360: from 340 to 30 the difference is -310, and adding 360 gives the true
    // turn of 50.
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, 50.0f, 2.0f) << "50 degrees a second, not one spin per tap";
}

TEST_F(DozedizEruvorHomeTest, OfTwoCharactersAsNearTheFrontTheOneOnTheNegativeSideIsChosen) {
    Enter(Scenes::kCharacter);
    // Shifts the row by half its spacing of 20, which puts the first two characters at -10 and
    // +10, equally far from the front.
    for (const auto& c : Carousel().listCharacterInforController) c->MoveByVector({0.0f, 0.0f, -10.0f});
    EXPECT_EQ(Carousel().Nearest(), At(0)) << "at -10 against the next one at +10";
    struct Case {
        float d, scale;
    };
    // The scale falls evenly from 1.5 at the front to 1 at a distance of 10, so 5 gives 1.25, and
    // it stays at 1 beyond that.
    for (const Case c : {Case{0.0f, 1.5f}, {5.0f, 1.25f}, {10.0f, 1.0f}, {15.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(Carousel().ScaleAt(c.d), c.scale) << c.d;
    }
}

TEST_F(DozedizEruvorHomeTest, TheUnlockButtonIsUsableWhenTheCoinsCoverThePriceAtTheMomentItComesToTheFront) {
    struct Case {
        int coins;
        bool usable;
    };
    // 300 coins fall short of the price of 500, while 500 meet it exactly and are enough.
    for (const Case c : {Case{300, false}, Case{500, true}}) {
        Engine::Prefs::SetInt(H_S_SavedKeys::TOTAL_COINS, c.coins);
        Engine::Prefs::SetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, 2);
        // Clears a stored unlock, so that the character starts each pass locked and the unlock
        // button is there to look at.
        Engine::Prefs::DeleteKey("H_S_SKATER_LEAF");
        Enter(Scenes::kCharacter);
        ASSERT_EQ(At(2)->CharacterPrice(), 500);
        EXPECT_TRUE(Unlock()->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(Unlock()->Interactable(), c.usable) << c.coins;
        EXPECT_EQ(TextOf(std::string(kCharacterView) + "/BtnUnlock/Price"), "500");
        // Coins that arrive while it stays in front do not change the button.
        Hub().CoinManager()->SetTotalCoins(c.coins + 1000);
        Step();
        EXPECT_EQ(Unlock()->Interactable(), c.usable);
        // The first amount is put back before the click, so that the totals checked below are 0
        // after a purchase and 300 without one.
        Hub().CoinManager()->SetTotalCoins(c.coins);
        // The click is tried in both passes because it is the left operand, but it has to succeed
        // just when the button is usable.
        ASSERT_TRUE(Ui().Click(std::string(kCharacterView) + "/BtnUnlock") || !c.usable);
        Rt().RunFor(0.8);
        EXPECT_EQ(At(2)->IsUnlocked(), c.usable);
        EXPECT_EQ(Hub().CoinManager()->TotalCoins(), c.usable ? 0 : c.coins);
        EXPECT_EQ(Ui().IsVisible(std::string(kCharacterView) + "/BtnSelect"), c.usable);
    }
}

TEST_F(DozedizEruvorHomeTest, SelectingStoresTheCharacterAndTheRunDressesTheSkaterInIt) {
    Engine::Prefs::SetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, 1);
    // Marks the character as unlocked beforehand, so that the view offers the select button for
    // it.
    Engine::Prefs::SetInt("H_S_SKATER_ROSE", 1);
    Enter(Scenes::kCharacter);
    ASSERT_TRUE(Ui().Click(std::string(kCharacterView) + "/BtnSelect"));
    ASSERT_TRUE(ArriveAt(Scenes::kHome));
    EXPECT_EQ(Engine::Prefs::GetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, -1), 1);
    Enter(Scenes::kIngame);
    const auto& list = Hub().CharacterContainer()->CharacterInforControllers();
    // Compares the material pointers themselves: skater and board must both wear the very material
    // that the container holds for index 1.
    EXPECT_EQ(Skater().skaterMeshRenderer->SharedMaterial(), list[1]->CharacterMaterial());
    EXPECT_EQ(Skater().skateboardMeshRenderer->SharedMaterial(), list[1]->CharacterMaterial());
}

}  // namespace
}  // namespace Lumora::Testing
