/*
 * Puts pooled pickups and blocks in the path of a running snake and waits for the hit. Each test
 * first brings the snake up to speed, then places items relative to the head, and reads the effect
 * from the segments, coins, score or sounds. Several also check that an item goes back to its pool
 * in the state its next use needs. The mesh flip book at the end is tested alone on an object of
 * its own.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/TextMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdder.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_MeshLooper.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

class ZeviroZiridPickupTest : public ZeviroZiridTest {
protected:
    // The snake keeps moving, so this holds only for the moment of the call; place an item before
    // running more frames.
    static Vector3 Head() { return Snake().GetTransform()->Position(); }
    // Moves the item before activating it, so it is not live at the spot where it was last used.
    template <class T>
    static T* Place(T* item, Vector3 at) {
        item->GetTransform()->SetPosition(at);
        item->GetGameObject()->SetActive(true);
        return item;
    }
};

TEST_F(ZeviroZiridPickupTest, ABlockOfOneBreaksOnTheFirstHitWithItsTextRisingAndFading) {
    EnterRunAtSpeed();
    BlockAhead(1, 3.0f);
    // The count is taken first and a rise is waited for, so earlier sounds do not end the wait.
    const size_t broke = Heard("destroyBlock");
    ASSERT_TRUE(Rt().RunUntil([&] { return Heard("destroyBlock") > broke; }, 60));
    B_S_FadingTextController* text = nullptr;
    // The pool also holds idle texts; the one that is active belongs to the block just broken.
    for (const auto& h : Pool().listFadingTextControl) {
        if (h->ActiveInHierarchy()) text = h->GetComponent<B_S_FadingTextController>();
    }
    ASSERT_NE(text, nullptr);
    const float start = text->GetTransform()->Position().y;
    Rt().RunFor(0.25);
    // Halfway through the 0.5 s rise the text has covered half of its 5 units.
    EXPECT_NEAR(text->GetTransform()->Position().y - start, 2.5f, 0.25f) << "5 units in 0.5 s";
    // About half the opacity is gone by now; 0.6 leaves room for the frame on which the fade
    // began.
    EXPECT_LT(text->textMesh->Color.a, 0.6f);
    // Brings the total to 0.55 s, just past the end of the rise.
    Rt().RunFor(0.3);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf()) << "hidden when the rise ends";
    EXPECT_FLOAT_EQ(text->textMesh->Color.a, 1.0f) << "its colour put back for the next use";
    EXPECT_EQ(Score(), 1);
}

TEST_F(ZeviroZiridPickupTest, AnAdderAddsItsSegmentsAtOnceAndGoesBackAtFullScaleWithItsNumber) {
    EnterRunAtSpeed();
    B_S_BodyPartAdder* adder = Place(Pool().GetBodyPartAdder(), Head() + Vector3{0.0f, 0.0f, 2.0f});
    adder->InitValues(3);
    const int before = Segments();
    ASSERT_TRUE(Rt().RunUntil([&] { return adder->isHitPlayer; }, 30));
    EXPECT_EQ(Segments(), before + 3);
    // The number disappears at the hit, while the adder itself stays active a little longer.
    EXPECT_FALSE(adder->textMesh->GetGameObject()->ActiveSelf());
    Rt().RunFor(0.2);
    EXPECT_FALSE(adder->GetGameObject()->ActiveSelf()) << "back in its pool after 0.15 s";
    // Scale, number and collider must all be restored, or the next adder taken from the pool would
    // come out shrunken, blank or impossible to hit.
    EXPECT_EQ(adder->GetTransform()->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(adder->textMesh->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(adder->meshCollider->Enabled());
}

TEST_F(ZeviroZiridPickupTest, TheMagnetPullsOnlyCoinsAheadWithinReachAndTheyKeepFlying) {
    EnterRunAtSpeed();
    // All three coins lie 4 units to the side, out of the head's straight path, so a collected
    // coin must have been pulled. They differ in z: 15 ahead, 3 behind and 60 ahead.
    B_S_ItemController* ahead = Place(Pool().GetCoinControl(), Head() + Vector3{4.0f, 0.2f, 15.0f});
    ahead->InitValues();
    B_S_ItemController* behind = Place(Pool().GetCoinControl(), Head() + Vector3{4.0f, 0.2f, -3.0f});
    behind->InitValues();
    B_S_ItemController* far = Place(Pool().GetCoinControl(), Head() + Vector3{4.0f, 0.2f, 60.0f});
    far->InitValues();
    // Switched on directly, so no magnet item has to be hit first.
    Snake().SetMagetMode(true);
    const Vector3 behindAt = behind->GetTransform()->Position();
    const Vector3 farAt = far->GetTransform()->Position();
    const int coins = Hub().CoinManager()->CollectedCoins();
    ASSERT_TRUE(Rt().RunUntil([&] { return !ahead->GetGameObject()->ActiveSelf(); }, 60));
    EXPECT_EQ(Hub().CoinManager()->CollectedCoins(), coins + 1);
    // Only x is compared, the direction in which a pull towards the head would show.
    EXPECT_EQ(behind->GetTransform()->Position().x, behindAt.x) << "a coin behind the head stays";
    EXPECT_EQ(far->GetTransform()->Position(), farAt) << "out of reach while the head was still far";
}

TEST_F(ZeviroZiridPickupTest, AShieldTakenWhileShieldedNeitherLengthensNorRestartsIt) {
    EnterRunAtSpeed();
    B_S_ItemController* first = Place(Pool().GetShieldControl(), Head() + Vector3{0.0f, 0.0f, 2.0f});
    first->InitValues();
    ASSERT_TRUE(Rt().RunUntil([] { return Snake().IsImmortal; }, 30));
    Rt().RunFor(3.0);
    B_S_ItemController* second = Place(Pool().GetShieldControl(), Head() + Vector3{0.0f, 0.0f, 2.0f});
    second->InitValues();
    ASSERT_TRUE(Rt().RunUntil([&] { return second->isHitPlayer; }, 30));
    // 3.0 + 2.4 is 5.4 s after the first shield, past its five seconds. Had the second one
    // restarted or extended the time, the snake would still be immortal here.
    Rt().RunFor(2.4);
    EXPECT_FALSE(Snake().IsImmortal) << "the first shield's five seconds were not extended";
}

TEST_F(ZeviroZiridPickupTest, AMeshFlipBookCyclesWhileShownAndStopsForGoodWhenHidden) {
    Enter("B_S_Ingame");
    Engine::GameObject* go = Engine::GameObject::Create("Flip");
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    auto* looper = go->AddComponent<B_S_MeshLooper>();
    looper->meshs = {Engine::Mesh::Box(), Engine::Mesh::Sphere(), Engine::Mesh::Cone()};
    // Meshes and filter are assigned before the first frame, so the looper has them when it
    // starts.
    looper->meshFilter = Engine::Handle<Engine::MeshFilter>(filter);
    Step();
    EXPECT_EQ(filter->SharedMesh(), looper->meshs[0]);
    // 0.2 s brings the second mesh; another 0.4 s passes the third and returns to the first.
    Rt().RunFor(0.2);
    EXPECT_EQ(filter->SharedMesh(), looper->meshs[1]);
    Rt().RunFor(0.4);
    EXPECT_EQ(filter->SharedMesh(), looper->meshs[0]) << "wraps to the first after the last";
    // Hidden and shown again with no frame in between, so even a moment of hiding ends the cycle
    // and leaves the current mesh in place.
    go->SetActive(false);
    go->SetActive(true);
    Rt().RunFor(0.5);
    EXPECT_EQ(filter->SharedMesh(), looper->meshs[0]) << "showing it again does not restart the cycle";
}

}  // namespace
}  // namespace Lumora::Testing
