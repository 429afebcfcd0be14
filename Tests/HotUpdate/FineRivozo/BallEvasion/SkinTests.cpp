// Coins and skins: a coin the ball runs into stays owned across runs and reloads, and coins buy the skins of the
// skin list, which then become the ball at once.
#include "Engine/Core/Runtime.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCoin.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"
#include "Tests/HotUpdate/FineRivozo/BallEvasion/BallEvasionTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Corvath::GameState;

// Builds the path of a skin row, or of an object inside it: Row(1, "BtnUnlock") ends in
// "PlayerItem1/BtnUnlock". Without a child it is the row itself.
std::string Row(int i, const char* child = nullptr) {
    std::string path = std::string("UICanvas/PlayerSelectPanel/ListContent/PlayerItem") + std::to_string(i);
    return child ? path + "/" + child : path;
}

class BallEvasionSkinTest : public BallEvasionTest {
protected:
    // A path that does not exist counts as not shown, so a false result does not prove that the
    // object is there but hidden.
    bool Shown(const std::string& path) { return Ui().Find(path) && Ui().Find(path)->ActiveInHierarchy(); }
    // The tests compare only the start of this name, with rfind(prefix, 0) == 0, so whatever
    // follows "Player1" does not matter.
    std::string BallName() { return Game().Player()->Name(); }
    // The default of -1 keeps "never stored" apart from a stored balance of zero.
    static float Coins() { return Engine::Prefs::GetFloat("BallEvasionDropsCollected", -1.0f); }
};

TEST_F(BallEvasionSkinTest, ACollectedCoinIsStoredPooledAndKeptAcrossReloads) {
    Enter("BallEvasion");
    StartRun();
    // Only the coin of this test lies in the corridor.
    for (auto* other : Engine::FindObjectsOfType<Corvath::BallEvasionCoin>()) other->GetGameObject()->SetActive(false);
    Game().CreateCoin(0);
    auto coins = Engine::FindObjectsOfType<Corvath::BallEvasionCoin>();
    // The coins switched off above are not found, which leaves the new one alone and makes the
    // counts below exact.
    ASSERT_EQ(coins.size(), 1u);
    // The raw pointer stays usable after the coin is collected, because the coin is hidden and
    // pooled instead of destroyed.
    Engine::GameObject* coin = coins.front()->GetGameObject();
    // Two frames ahead on the ball's way.
    coin->GetTransform()->SetPosition(BallAt() + Engine::Vector3{2.6f, 2.6f, 0.0f});
    // At about 1.3 per axis and frame, two frames cover the 2.6 to the coin. The third leaves room
    // for the contact to be handled.
    RunFrames(3);
    EXPECT_EQ(Heard("CoinCollected"), 1u);
    EXPECT_FLOAT_EQ(Coins(), 1.0f);
    EXPECT_FALSE(coin->ActiveSelf()) << "back in the pool, hidden";
    EXPECT_EQ(Game().PooledCoins(), 1u);

    // The next coin placed comes out of the pool.
    Game().CreateCoin(3);
    // The old pointer turning active again, with the pool empty, proves that this coin was reused
    // and no new one was made.
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_EQ(Game().PooledCoins(), 0u);
    EXPECT_EQ(coin->Name(), "Coin_" + coin->GetTransform()->Parent()->GetGameObject()->Name());

    ASSERT_TRUE(Ui().Click(kSetting));
    // Going home reloads the scene, so the balance seen afterwards comes from storage and not from
    // the finished run.
    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Card/BtnHome"));
    EXPECT_EQ(State(), GameState::Idle);
    EXPECT_FLOAT_EQ(Coins(), 1.0f);
    ASSERT_TRUE(Ui().Click(kSkins));
    EXPECT_EQ(Ui().TextOf(kCoins), "1");
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("TouchZooDropsCollected", 0.0f), 0.0f) << "each mode keeps its own";
}

TEST_F(BallEvasionSkinTest, CoinsBuyASkinThatBecomesTheBallAtOnceAndTooFewBuyNothing) {
    // Exactly the price of skin 1 and less than the others, so one setup covers a purchase that
    // takes the last coin and one that is refused.
    Engine::Prefs::SetFloat("BallEvasionDropsCollected", 10.0f);
    Enter("BallEvasion");
    EXPECT_EQ(Engine::Prefs::GetString("BallEvasionUnlockedPlayerInfos"), "0") << "the skins free from the start";
    ASSERT_TRUE(Ui().Click(kSkins));
    EXPECT_EQ(State(), GameState::PlayerSelect);
    EXPECT_EQ(Ui().TextOf(kCoins), "10");
    EXPECT_TRUE(Shown(Row(0, "BtnSelect")));
    EXPECT_FALSE(Shown(Row(0, "BtnUnlock")));
    const char* prices[] = {"10", "30", "60"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Shown(Row(i, "BtnUnlock"))) << i;
        EXPECT_FALSE(Shown(Row(i, "BtnSelect"))) << i;
        EXPECT_EQ(Ui().TextOf(Row(i, "BtnUnlock")), prices[i - 1]);
    }

    ASSERT_TRUE(Ui().Click(Row(2, "BtnUnlock")));  // 30 coins: too few
    // A refused purchase must leave everything alone: balance, button, sound and ball are each
    // checked.
    EXPECT_FLOAT_EQ(Coins(), 10.0f);
    EXPECT_TRUE(Shown(Row(2, "BtnUnlock")));
    EXPECT_EQ(Heard("SkinBought"), 0u);
    EXPECT_EQ(BallName().rfind("Player0", 0), 0u);

    ASSERT_TRUE(Ui().Click(Row(1, "BtnUnlock")));
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_EQ(Heard("SkinBought"), 1u);
    EXPECT_EQ(BallName().rfind("Player1", 0), 0u) << "the bought skin is the ball at once";
    // The ball carries the only rigid body in the scene, so a count of one shows that the swap did
    // not leave two balls behind.
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Rigidbody2D>().size(), 1u) << "the old ball went";
    EXPECT_EQ(Engine::Prefs::GetInt("BallEvasionCurrentPlayerIndex", -1), 1);
    // The owned skins are stored as indices joined by semicolons, apart from the index of the skin
    // in use.
    EXPECT_EQ(Engine::Prefs::GetString("BallEvasionUnlockedPlayerInfos"), "0;1");
    EXPECT_FALSE(Shown(Row(1, "BtnUnlock")));
    EXPECT_TRUE(Shown(Row(1, "BtnSelect")));
    EXPECT_EQ(Ui().TextOf(kCoins), "0");

    // After a reload the skin is still owned and still the ball.
    Enter("BallEvasion");
    EXPECT_EQ(BallName().rfind("Player1", 0), 0u);
    ASSERT_TRUE(Ui().Click(kSkins));
    EXPECT_TRUE(Shown(Row(1, "BtnSelect")));
    EXPECT_TRUE(Shown(Row(2, "BtnUnlock")));

    // Selecting an owned skin changes the ball and the stored index, and moves the mark from row 1
    // to row 0.
    ASSERT_TRUE(Ui().Click(Row(0, "BtnSelect")));
    EXPECT_EQ(BallName().rfind("Player0", 0), 0u);
    EXPECT_EQ(Engine::Prefs::GetInt("BallEvasionCurrentPlayerIndex", -1), 0);
    EXPECT_TRUE(Shown(Row(0, "MarkSelected")));
    EXPECT_FALSE(Shown(Row(0, "MarkUnselected")));
    EXPECT_TRUE(Shown(Row(1, "MarkUnselected")));
    EXPECT_FALSE(Shown(Row(1, "MarkSelected")));
    EXPECT_FALSE(Shown(Row(2, "MarkSelected")) || Shown(Row(2, "MarkUnselected"))) << "locked rows carry no mark";

    ASSERT_TRUE(Ui().Click(kBack));
    EXPECT_EQ(State(), GameState::Idle);
}

}  // namespace
}  // namespace Lumora::Testing
