/*
 * Drives the character shop with clicks, injected pointer input and stepped frames, and reads the
 * outcome back from transforms, materials, panels and Prefs. Stored values must be written before
 * the scene is entered, because the row is laid out around the stored selection. A swipe reaches
 * the scroller one frame at a time: press, moves, release, then a further run of frames in which
 * the row snaps to a slot. The last test leaves the shop closed and checks that the same stored
 * selection shapes the flyer.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterInfo.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterScroller.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kShop = "CharacterShop/ShopCanvas/ShopPanel/";
// One height for every pointer position, so the drags are purely horizontal.
constexpr float kY = 900.0f;

class VovIradaShopTest : public VovIradaTest {
protected:
    // Looked up anew on each call, so the result follows a scene that is entered a second time
    // within one test.
    static VovIradaCharacterScroller& Shop() { return *Engine::FindObjectOfType<VovIradaCharacterScroller>(); }
    static const VovIradaCharacterInfo& Centred() {
        return *Shop().currentCharacter.Get()->GetComponent<VovIradaCharacterInfo>();
    }
    // The purse is written before the scene is entered, so the game starts with it. A failed
    // ASSERT in here returns from Open only and marks the test as failed.
    void Open(int coins = 0) {
        Engine::Prefs::SetInt(TarnwickGames::VovIradaCoinManager::kCoinsKey, coins);
        Enter(VovIradaScenes::kGame);
        ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnShop"));
        // The row is checked one frame after the click, when a centred character must exist; the
        // other helpers dereference it.
        Step(0.02);
        ASSERT_TRUE(Shop().currentCharacter.Alive());
    }
    bool ShopShows(const std::string& name) { return Shows(kShop + name); }
    // A press at `from`, the pointer moved in `steps` frames of `frame` seconds to `to`, then released.
    void Swipe(float from, float to, int steps, double frame = 0.02) {
        Rt().GetInput().InjectMouseButton(0, true, {from, kY});
        Step(frame);
        // Starts at 1 because the press already sits at `from`, and the last step lands exactly on
        // `to`. From 800 to 200 in 6 steps the pointer visits 700, 600, 500, 400, 300 and 200.
        for (int i = 1; i <= steps; ++i) {
            Rt().GetInput().InjectMouseMove(
                {from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), kY});
            Step(frame);
        }
        // Released where the last move ended, so the release itself adds no travel.
        Rt().GetInput().InjectMouseButton(0, false, {to, kY});
        Step(frame);
    }
    // The index is the place in listCharacter, which stays with a character while the row moves
    // under the pointer.
    static float X(int i) { return Shop().listCharacter[static_cast<size_t>(i)].Get()->GetTransform()->Position().x; }
    static Engine::Color Tint(int i) {
        const auto* renderer = Shop().listCharacter[static_cast<size_t>(i)].Get()->GetComponent<Engine::MeshRenderer>();
        return renderer->SharedMaterial()->Color();
    }
};

TEST_F(VovIradaShopTest, TheShopButtonSwapsTheStartPanelAndCameraForTheShopAndBackRestoresThem) {
    Open();
    EXPECT_TRUE(UiDriver::Shown("CharacterShop"));
    EXPECT_FALSE(Shows("MainCanvas/PanelMain"));
    EXPECT_FALSE(Panels().MainCamera.Get()->ActiveSelf());
    ASSERT_TRUE(Ui().Click(std::string(kShop) + "BtnBack"));
    EXPECT_FALSE(UiDriver::Shown("CharacterShop"));
    EXPECT_TRUE(Shows("MainCanvas/PanelMain"));
    EXPECT_TRUE(Panels().MainCamera.Get()->ActiveSelf());
}

TEST_F(VovIradaShopTest, CopiesSitInARowAroundTheStoredSelectionWhichIsClamped) {
    // With four characters the valid range is 0 to 3, so a stored 99 opens on 3 and a stored -4 on
    // 0.
    for (const auto& [stored, centred] : {std::pair{2, 2}, {99, 3}, {-4, 0}}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetInt(VovIradaCharacterManager::Selected_Character_Key, stored);
        Open();
        const VovIradaCharacterScroller& shop = Shop();
        ASSERT_EQ(shop.listCharacter.size(), 4u);
        EXPECT_EQ(Centred().characterSequenceNumber, centred);
        for (int i = 0; i < 4; ++i) {
            // Neighbours stand 15 units apart. With character 2 centred, character 0 is at -30 and
            // character 3 at +15 from the centre slot.
            EXPECT_FLOAT_EQ(X(i) - shop.characterPosition.x, 15.0f * static_cast<float>(i - centred)) << i;
        }
        const Engine::Transform* t = shop.currentCharacter.Get()->GetTransform();
        // The centred copy stands out by scale and depth: 1.5 times the size and 2 units along z
        // from the slot position.
        EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);
        EXPECT_FLOAT_EQ(t->Position().z, shop.characterPosition.z + 2.0f);
    }
}

TEST_F(VovIradaShopTest, LockedCharactersAreTintedBlackAndTheCentredOneSpins) {
    Open();
    EXPECT_EQ(Tint(0), Engine::Color::white) << "the free one";
    EXPECT_EQ(Tint(1), (Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    const float y0 = Shop().currentCharacter.Get()->GetTransform()->EulerAngles().y;
    RunFor(1.0, 0.02);
    // A turn of 50 degrees in one second is 1 degree per 0.02 s frame, so the tolerance of 1.1
    // allows for one frame more or less.
    EXPECT_NEAR(Shop().currentCharacter.Get()->GetTransform()->EulerAngles().y - y0, 50.0f, 1.1f);
}

TEST_F(VovIradaShopTest, ADragBelowTheThresholdMovesNothingAndItsReleaseDoesNotSnap) {
    Open();
    const float before = X(1);
    // Counted before the drag, so only a tick caused by the drag or its release can change the
    // result.
    const size_t ticks = Heard("tick");
    // Four units in all, one per frame, which stays under the scroller's threshold.
    Swipe(540.0f, 544.0f, 4);
    EXPECT_FLOAT_EQ(X(1), before);
    EXPECT_EQ(Heard("tick"), ticks);
    EXPECT_FALSE(Shop().isMoving);
}

TEST_F(VovIradaShopTest, AReleaseSnapsExactlyOneCharacterOntoTheCentreSlot) {
    Open();
    // Finger to the left: the row moves left and a character from the right comes to the centre.
    Swipe(800.0f, 200.0f, 6);
    EXPECT_EQ(Heard("tick"), 1u);
    // Gives the snap time to finish, since the positions below are compared with the slot to
    // within 0.001.
    RunFor(0.5, 0.02);
    const VovIradaCharacterScroller& shop = Shop();
    int centred = 0;
    for (int i = 0; i < 4; ++i) {
        const Engine::Transform* t = shop.listCharacter[static_cast<size_t>(i)].Get()->GetTransform();
        if (std::abs(t->Position().x - shop.characterPosition.x) < 1e-3f) {
            ++centred;
            EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);
            EXPECT_NEAR(t->Position().z, shop.characterPosition.z + 2.0f, 1e-4f);
        } else {
            // A character that has left the centre must have shrunk back to normal size.
            EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f);
        }
    }
    EXPECT_EQ(centred, 1);
    EXPECT_GT(Centred().characterSequenceNumber, 0);
    EXPECT_TRUE(shop.isCurrentCharRotating) << "the new centre spins";
}

TEST_F(VovIradaShopTest, AFastDragCarriesTheRowFurtherThanASlowOneOverTheSameDistance) {
    Open();
    const float start = X(0);
    // Both drags cover 80 units. Here it is 4 moves of 20 in 0.08 s, a pointer speed of 1000 units
    // a second; the slow one takes 16 moves of 5 in 0.32 s, or 250 a second.
    Rt().GetInput().InjectMouseButton(0, true, {600.0f, kY});
    Step(0.02);
    for (int i = 1; i <= 4; ++i) {
        Rt().GetInput().InjectMouseMove({600.0f - 20.0f * i, kY});
        Step(0.02);
    }
    // Read while the button is still down, so no snap is mixed into the distance.
    const float fast = start - X(0);
    // Entering the scene again lays the row out afresh around the same selection, so `start` is
    // also the origin of the slow drag.
    Enter(VovIradaScenes::kGame);
    ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnShop"));
    Step(0.02);
    Rt().GetInput().InjectMouseButton(0, true, {600.0f, kY});
    Step(0.02);
    for (int i = 1; i <= 16; ++i) {
        Rt().GetInput().InjectMouseMove({600.0f - 5.0f * i, kY});
        Step(0.02);
    }
    const float slow = start - X(0);
    EXPECT_GT(fast, 0.0f);
    EXPECT_GT(fast, slow * 3.0f);
}

TEST_F(VovIradaShopTest, AFrameWithNoElapsedTimeMovesNothingAndBreaksNothing) {
    Open();
    Rt().GetInput().InjectMouseButton(0, true, {600.0f, kY});
    Step(0.02);
    Rt().GetInput().InjectMouseMove({500.0f, kY});
    // A frame of zero length: a speed worked out as travel divided by time would give infinity or
    // NaN here, which the finite checks would catch.
    Rt().Step(0.0);
    const float x = X(0);
    EXPECT_TRUE(std::isfinite(x));
    Step(0.02);
    EXPECT_TRUE(std::isfinite(X(0)));
    // The pointer has not moved since the empty frame, so this shift can only come from the 100
    // units still waiting.
    EXPECT_LT(X(0), x) << "the travel is taken on the next frame with time";
}

TEST_F(VovIradaShopTest, BuyingTakesThePriceStoresTheUpperCasedNameAndSelectingClosesTheShop) {
    // Falcon costs 50: exactly the purse.
    Open(50);
    Swipe(800.0f, 200.0f, 6);
    RunFor(0.5, 0.02);
    ASSERT_EQ(Centred().characterSequenceNumber, 1);
    EXPECT_TRUE(ShopShows("PriceUI"));
    EXPECT_EQ(Ui().TextOf(std::string(kShop) + "PriceUI/PriceText"), "50");
    EXPECT_TRUE(ShopShows("BtnUnlock"));
    EXPECT_FALSE(ShopShows("BtnSelect"));
    ASSERT_TRUE(Ui().Click(std::string(kShop) + "BtnUnlock"));
    EXPECT_EQ(Engine::Prefs::GetInt("FALCON", 0), 1);
    // 50 - 50 leaves 0. The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt(TarnwickGames::VovIradaCoinManager::kCoinsKey, -1), 0);
    EXPECT_EQ(Heard("unlock"), 1u);
    EXPECT_EQ(Tint(1), Engine::Color::white);
    EXPECT_TRUE(ShopShows("BtnSelect"));
    // The label is read after one more frame, in which it takes up the new total.
    Step(0.02);
    EXPECT_EQ(Ui().TextOf(std::string(kShop) + "TopBar/TotalCoins"), "0");
    ASSERT_TRUE(Ui().Click(std::string(kShop) + "BtnSelect"));
    EXPECT_EQ(Engine::Prefs::GetInt(VovIradaCharacterManager::Selected_Character_Key, -1), 1);
    EXPECT_FALSE(UiDriver::Shown("CharacterShop"));
    EXPECT_TRUE(Shows("MainCanvas/PanelMain"));
}

TEST_F(VovIradaShopTest, WithTooFewCoinsTheBuyButtonIsHiddenAndBuyingChangesNothing) {
    // One coin short of the price of 50.
    Open(49);
    Swipe(800.0f, 200.0f, 6);
    RunFor(0.5, 0.02);
    ASSERT_EQ(Centred().characterSequenceNumber, 1);
    EXPECT_FALSE(ShopShows("BtnUnlock"));
    EXPECT_FALSE(ShopShows("BtnSelect"));
    // Called directly because a hidden button cannot be clicked; the method has to refuse the
    // purchase by itself.
    Shop().UnlockBtn();
    EXPECT_EQ(Engine::Prefs::GetInt("FALCON", 0), 0);
    EXPECT_EQ(Engine::Prefs::GetInt(TarnwickGames::VovIradaCoinManager::kCoinsKey, -1), 49);
    EXPECT_EQ(Heard("unlock"), 0u);
}

TEST_F(VovIradaShopTest, TheSelectedCharacterIsTheFlyersLookWhenTheRunIsPrepared) {
    // Written before the scene is entered, because the look is put on the flyer without opening
    // the shop. Index 3 is the last of the four.
    Engine::Prefs::SetInt(VovIradaCharacterManager::Selected_Character_Key, 3);
    Enter(VovIradaScenes::kGame);
    const auto* manager = Engine::FindObjectOfType<VovIradaCharacterManager>();
    const Engine::GameObject* look = manager->characters[3].Get();
    const auto* flyer = Flyer().GetGameObject()->GetComponent<Engine::MeshRenderer>();
    // Compares the material pointers, so the flyer must share the very material of the chosen
    // character, not an equal copy.
    EXPECT_EQ(flyer->SharedMaterial(), look->GetComponent<Engine::MeshRenderer>()->SharedMaterial());
    const auto* info = look->GetComponent<VovIradaCharacterInfo>();
    EXPECT_EQ(Flyer().lefTrail.Get()->GetTransform()->LocalPosition(), info->leftTrail.Get()->LocalPosition());
    EXPECT_FALSE(flyer->Enabled()) << "hidden until the run starts";
}

}  // namespace
}  // namespace Lumora::Testing
