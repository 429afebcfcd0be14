/*
 * Plays whole runs of the flying game in its real scene: score, speed, environments, the pool of
 * path pieces, steering, death, the panels and the coins. Most tests enter the scene, start play,
 * put the score or a position just short of the point of interest and step a few frames across it.
 * Difficulty and the start panel switch are static, and the best score and the coins are stored
 * preferences, so they are set before the scene is entered. Path pieces are hidden and handed out
 * again rather than destroyed, so the tests tell live pieces from hidden ones by their active
 * flag.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaObjectResetter.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using VovIradaRunTest = VovIradaTest;

// Ends in a slash so that the name of a label or button can be appended directly.
constexpr const char* kOver = "MainCanvas/PanelOver/Box/";

TEST_F(VovIradaRunTest, TheScoreTicksOncePerTickFromTheFirstFrameOfPlay) {
    Enter(VovIradaScenes::kGame);
    RunFor(1.0, 0.04);
    EXPECT_EQ(Score().Score, 0) << "nothing counts on the start panel";
    ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnPlay"));
    EXPECT_EQ(Score().Score, 1) << "the first point comes at once";
    // One point from the click and ten from the ticks make 11.
    RunFrames(10, kTick);
    EXPECT_EQ(Score().Score, 11);
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/DistanceTxt"), "11 M");
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/SpeedTxt"), "45 Km/h");
    EXPECT_FALSE(Shows("MainCanvas/PanelMain"));
}

TEST_F(VovIradaRunTest, EveryFiveHundredPointsTheEnvironmentAdvancesAndTheGroundBlendsOverTenSeconds) {
    PlayUntouchable();
    VovIradaGameManager& game = Game();
    const auto& environments = game.listEnvironmentPathTemplate;
    ASSERT_EQ(environments.size(), 3u);
    // Two ticks short of the border, so the first check sees 499 with the old environment still in
    // place and the second sees 500.
    Score().Score = 498;
    RunFrames(1, kTick);
    EXPECT_EQ(game.environmentIndex, 0) << "499";
    RunFrames(1, kTick);
    ASSERT_EQ(Score().Score, 500);
    EXPECT_EQ(game.environmentIndex, 1);
    // The next piece asked for is the new environment's first kind.
    game.CreateNextEnvironmentPath();
    // Instantiated copies carry the template's name with "(Clone)" appended, which is how a piece
    // is traced back to its kind.
    EXPECT_EQ(game.currentPath.Get()->Name(), environments[1].listPath[0].Get()->Name() + "(Clone)");
    const Engine::Color from = environments[0].groundColor;
    const Engine::Color to = environments[1].groundColor;
    RunFor(5.0, kTick);
    // Half of the ten seconds, so the colour should be midway between the two; the tolerance
    // allows for the frame the blend starts on.
    const Engine::Color half = game.groundMaterial->Color();
    EXPECT_NEAR(half.r, from.r + (to.r - from.r) * 0.5f, 0.02f);
    // 10.5 seconds in all, past the end of the blend, so the colour has to match the target
    // exactly and not just come near it.
    RunFor(5.5, kTick);
    EXPECT_EQ(game.groundMaterial->Color(), to);

    // After the last environment it wraps to the first.
    game.environmentIndex = 2;
    Score().Score = 999;
    RunFrames(1, kTick);
    EXPECT_EQ(game.environmentIndex, 0);
}

TEST_F(VovIradaRunTest, PiecesChainEndToEndByTheirBoundsInTheOrderOfTheirKinds) {
    Enter(VovIradaScenes::kGame);
    VovIradaGameManager& game = Game();
    const auto& kinds = game.listEnvironmentPathTemplate[0].listPath;
    const auto& pool = game.listEnvironmentPath[0].listPath;
    ASSERT_EQ(pool.size(), static_cast<size_t>(game.firstPathNumer)) << "made when the scene starts";
    // The chain of pooled pieces continues from the last of the scene's first paths, so the
    // measuring starts there.
    float z = game.firstPaths.back().Get()->GetTransform()->Position().z;
    for (size_t i = 0; i < pool.size(); ++i) {
        const Engine::GameObject* piece = pool[i].Get();
        const float before = z;
        // The length comes from the world bounds of the piece, so kinds of different length still
        // join up without a gap.
        const float length = piece->GetComponent<Engine::MeshRenderer>()->WorldBounds().Size().z;
        z = piece->GetTransform()->Position().z;
        EXPECT_FLOAT_EQ(z - before, length) << i << ": each piece starts where the one before ends";
        // The kinds are taken in list order and start over after the last one, hence the
        // remainder.
        EXPECT_EQ(piece->Name(), kinds[i % kinds.size()].Get()->Name() + "(Clone)") << i;
        EXPECT_TRUE(piece->ActiveSelf());
    }
    EXPECT_EQ(game.currentPath, pool.back());
}

// Pieces are hidden in any order and environments switch in mid-cycle: every piece handed out is of the kind asked
// for, and a hidden piece of that kind is used again before a new copy is made.
TEST_F(VovIradaRunTest, ThePoolHandsOutOnlyPiecesOfTheKindAskedFor) {
    Enter(VovIradaScenes::kGame);
    VovIradaGameManager& game = Game();
    const auto& templates = game.listEnvironmentPathTemplate;
    for (int i = 0; i < 120; ++i) {
        // Switches at requests 3, 10, 17 and so on, a stride meant to fall in the middle of a
        // cycle through the kinds.
        if (i % 7 == 3) game.environmentIndex = (game.environmentIndex + 1) % static_cast<int>(templates.size());
        std::vector<Engine::GameObject*> live;
        for (Engine::GameObject* piece : PooledPieces()) {
            if (piece->ActiveSelf()) live.push_back(piece);
        }
        // At most one piece is hidden per request, and only while more than three are live. The
        // multiplied index jumps about in the list: request 10 with four live pieces hides number
        // 50 % 4 = 2.
        if (live.size() > 3) live[static_cast<size_t>(i * 5) % live.size()]->SetActive(false);
        const size_t before = PooledPieces().size();
        game.CreateNextEnvironmentPath();
        const auto& kinds = templates[static_cast<size_t>(game.environmentIndex)].listPath;
        // After a request pathTemplateIndex names the kind just handed out, so the piece is
        // checked against the game's own choice.
        ASSERT_EQ(game.currentPath.Get()->Name(),
                  kinds[static_cast<size_t>(game.pathTemplateIndex)].Get()->Name() + "(Clone)")
            << "request " << i;
        EXPECT_LE(PooledPieces().size(), before + 1);
    }
    // 120 requests with fewer than 40 pieces made: most requests were met by a piece used before.
    EXPECT_LT(PooledPieces().size(), 40u) << "hidden pieces are used again";
}

TEST_F(VovIradaRunTest, TheResetterHidesAPieceOnceAndBringsOnePieceInFront) {
    Enter(VovIradaScenes::kGame);
    VovIradaGameManager& game = Game();
    auto* resetter = Engine::FindObjectOfType<VovIradaObjectResetter>();
    ASSERT_NE(resetter, nullptr);
    Engine::GameObject* piece = game.listEnvironmentPath[0].listPath[0].Get();
    const Engine::GameObject* last = game.currentPath.Get();
    const size_t before = PooledPieces().size();
    // The floor on the piece itself, then a wall on a child: both are the same piece.
    resetter->OnTriggerEnter(*piece->GetComponent<Engine::Collider>());
    resetter->OnTriggerEnter(
        *piece->GetTransform()->Find("LeftWall")->GetGameObject()->GetComponent<Engine::Collider>());
    EXPECT_FALSE(piece->ActiveSelf());
    // The second contact finds the piece already hidden. Had it counted as well, two pieces would
    // have been added.
    EXPECT_EQ(PooledPieces().size(), before + 1) << "one piece for the one hidden";
    const Engine::GameObject* added = game.currentPath.Get();
    EXPECT_NE(added, last);
    EXPECT_GT(added->GetTransform()->Position().z, last->GetTransform()->Position().z);
}

TEST_F(VovIradaRunTest, FlyingOnRecyclesThePiecesItLeavesAndDestroysTheFirstPaths) {
    PlayUntouchable();
    // A copy of the list, so the handles can still be asked about whatever the game does with its
    // own list.
    const auto first = Game().firstPaths;
    RunFor(12.0, 0.02);
    for (const auto& h : first) EXPECT_FALSE(h.Alive()) << "gone 5 s into the run";
    const float flyerZ = Flyer().GetTransform()->Position().z;
    int ahead = 0, live = 0;
    for (Engine::GameObject* piece : PooledPieces()) {
        // Hidden pieces stay in the pool and keep a position, so they must not be counted as lying
        // ahead.
        if (!piece->ActiveSelf()) continue;
        ++live;
        // The comparison adds 1 for a piece in front of the flyer and 0 otherwise.
        ahead += piece->GetTransform()->Position().z > flyerZ;
    }
    EXPECT_EQ(live, 6) << "one piece for every piece left behind";
    EXPECT_GE(ahead, 3);
    EXPECT_GT(PooledPieces().size(), 4u);
}

TEST_F(VovIradaRunTest, DifficultySetsTheLevelTagAndTheStartingSpeed) {
    struct Case {
        int difficulty;
        float speed;
    };
    for (const Case c : {Case{0, 45.0f}, {1, 65.0f}, {2, 85.0f}}) {
        SCOPED_TRACE(c.difficulty);
        // Set before the scene is entered, so that the start panel comes up with the level tag of
        // this difficulty.
        GameStatic::GameTrainDifficulty = c.difficulty;
        Enter(VovIradaScenes::kGame);
        for (int i = 0; i < 3; ++i) {
            // Checks all three tags each time, so exactly one may be visible.
            EXPECT_EQ(Shows("MainCanvas/PanelMain/LeftTopLevelGroup/Level" + std::to_string(i)), i == c.difficulty);
        }
        ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnPlay"));
        EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), c.speed);
        // The default of -1 is no difficulty, so a value that was never stored cannot pass for 0.
        EXPECT_EQ(Engine::Prefs::GetInt(VovIradaUIManager::kDifficultyKey, -1), c.difficulty);
    }
    // Past the tags the play button opens the chooser instead.
    GameStatic::GameTrainDifficulty = 3;
    // 3 is the first value without a level tag. The play button then leaves the state at Prepare,
    // and the choice made in the panel both sets the speed and starts the run.
    Enter(VovIradaScenes::kGame);
    ASSERT_TRUE(Ui().Click(std::string(kStart) + "BtnPlay"));
    EXPECT_TRUE(Shows("MainCanvas/PanelMode"));
    EXPECT_EQ(State(), VovIradaGameState::Prepare);
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelMode/Box/BtnHard"));
    EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), 85.0f);
    // The value is static and outlives the test, so it goes back to 0 for the tests that follow.
    GameStatic::GameTrainDifficulty = 0;
}

TEST_F(VovIradaRunTest, WithoutTheStartPanelTheRunBeginsATenthOfASecondIn) {
    GameStatic::IsGameMain = false;
    Enter(VovIradaScenes::kGame);
    // Four frames, 0.08 seconds, are short of the tenth; the two after them bring the time to 0.12
    // and past it.
    RunFor(0.08, 0.02);
    EXPECT_EQ(State(), VovIradaGameState::Prepare);
    RunFor(0.04, 0.02);
    EXPECT_EQ(State(), VovIradaGameState::Playing);
    EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), 45.0f);
    EXPECT_FALSE(Shows("MainCanvas/PanelMain"));
    // Static as well: left at false, later tests would start without their start panel.
    GameStatic::IsGameMain = true;
}

TEST_F(VovIradaRunTest, SpeedStepsUpEveryThreeHundredPointsUpToItsCap) {
    PlayUntouchable();
    Score().Score = 299;
    // The two ticks give 300 and 301. Only the first is a multiple of 300, so the speed goes from
    // 45 to 50 once.
    RunFrames(2, kTick);
    EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), 50.0f);
    RunFrames(3, kTick);
    EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), 50.0f) << "once per multiple";
    // One step of 5 from 198 would give 203, so the step at 600 has to be cut to the cap of 200.
    Flyer().SetMovingSpeed(198.0f);
    Score().Score = 599;
    RunFrames(3, kTick);
    EXPECT_FLOAT_EQ(Flyer().MovingSpeed(), 200.0f) << "never past the cap";
}

TEST_F(VovIradaRunTest, HoldingAHalfStrafesAndBanksWithinTheLimitsAndLettingGoRollsLevel) {
    PlayUntouchable();
    Engine::Transform* t = Flyer().GetTransform();
    const float x0 = t->Position().x;
    Rt().GetInput().InjectMouseButton(0, true, {100.0f, 900.0f});
    RunFor(0.5, 0.02);
    // 30 a second for half a second is 15. The tolerance is a little more than the 0.6 covered in
    // one frame.
    EXPECT_NEAR(t->Position().x, x0 - 15.0f, 0.7f) << "30 units a second to the left";
    RunFor(5.0, 0.02);
    EXPECT_NEAR(t->EulerAngles().z, 20.0f, 0.6f) << "banked up to the limit";
    // Put far outside the limit by hand: a single frame with the button still held must bring it
    // back to exactly -95.
    t->SetPosition({-200.0f, t->Position().y, t->Position().z});
    RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(t->Position().x, -95.0f) << "put on the limit";
    Rt().GetInput().InjectMouseButton(0, false, {100.0f, 900.0f});
    RunFor(0.52, 0.02);
    const float bank = t->EulerAngles().z;
    // Angles read from 0 up to 360, so a tiny tilt to the other side shows up just below 360
    // rather than below 0.
    EXPECT_TRUE(bank < 0.01f || bank > 359.99f) << bank;
    // The right half: the other way.
    Rt().GetInput().InjectMouseButton(0, true, {1000.0f, 900.0f});
    RunFor(0.5, 0.02);
    // From the limit at -95, half a second to the right covers 15.
    EXPECT_NEAR(t->Position().x, -80.0f, 0.7f);
    // A bank the other way is a negative angle and reads as 360 minus its size, so a bank of 20
    // would read as 340.
    EXPECT_GT(t->EulerAngles().z, 300.0f);
}

TEST_F(VovIradaRunTest, AnObstacleDuringTheBlinkDoesNothingAndAfterItKillsOnceAFrameLater) {
    EnterAndPlay();
    const Engine::Vector3 at = Flyer().GetTransform()->Position();
    // 6 units ahead at 45 a second is reached in about 0.13 seconds, well within the half second
    // that follows.
    Obstacle(at + Engine::Vector3{0.0f, 0.0f, 6.0f});
    RunFor(0.5, 0.02);
    EXPECT_EQ(State(), VovIradaGameState::Playing) << "untouchable while it blinks";
    EXPECT_EQ(Flyer().PlayerState(), VovIradaPlayerState::Living);
    // 2.2 seconds after the start, by which time the blink must be over. The position is read
    // again because the flyer has moved on.
    RunFor(1.7, 0.02);
    const Engine::Vector3 now = Flyer().GetTransform()->Position();
    // Two obstacles the flyer meets in the same step.
    Obstacle(now + Engine::Vector3{0.0f, 0.0f, 3.0f});
    Obstacle(now + Engine::Vector3{0.5f, 0.0f, 3.0f});
    // The sound is counted from here, so whatever was heard before does not matter and two deaths
    // would show as a difference of two.
    const size_t heard = Heard("gameOver");
    ASSERT_TRUE(Rt().RunUntil(
        [] { return VovIradaPlayerController::Instance.Get()->PlayerState() == VovIradaPlayerState::Die; }, 60));
    EXPECT_EQ(State(), VovIradaGameState::GameOver);
    RunFor(0.5, 0.02);
    EXPECT_EQ(Heard("gameOver"), heard + 1) << "one death";
    EXPECT_TRUE(Shows("MainCanvas/PanelOver"));
    EXPECT_TRUE(Shows("MainCanvas/PanelGame")) << "the in-game panel stays";
    const float z = Flyer().GetTransform()->Position().z;
    RunFor(0.5, 0.02);
    EXPECT_FLOAT_EQ(Flyer().GetTransform()->Position().z, z) << "a dead flyer stops";
}

TEST_F(VovIradaRunTest, TheGameOverPanelShowsTheBetterOfTheScoreAndTheStoredBest) {
    struct Case {
        int stored, score, shown;
    };
    // Stored best higher, lower and equal. The shown value is the larger one, and the stored value
    // rises from 10 to 40 but stays at 100 when the score is only 40.
    for (const Case c : {Case{100, 40, 100}, {10, 40, 40}, {40, 40, 40}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the scene is entered, so the run starts with this best score in place.
        Engine::Prefs::SetInt(VovIradaUIManager::kHistoryKey, c.stored);
        EnterAndPlay();
        Score().Score = c.score;
        Game().GameOver();
        // One frame for the panel to fill in. The score shown must still be the one set above, so
        // nothing may be counted after game over.
        Step();
        EXPECT_EQ(Ui().TextOf(std::string(kOver) + "TextOverScore"), std::to_string(c.score));
        EXPECT_EQ(Ui().TextOf(std::string(kOver) + "TextOverHistory"), "历史最佳：" + std::to_string(c.shown));
        EXPECT_EQ(Engine::Prefs::GetInt(VovIradaUIManager::kHistoryKey, 0), c.shown);
    }
}

TEST_F(VovIradaRunTest, RestartStartsStraightIntoPlayAndHomeShowsTheStartPanel) {
    EnterAndPlay();
    Game().GameOver();
    Step();
    ASSERT_TRUE(Ui().Click(std::string(kOver) + "BtnRestart"));
    // No click on the play button here: 0.2 seconds are enough for the run to begin on its own
    // after the tenth of a second it waits without a start panel.
    RunFor(0.2, 0.02);
    EXPECT_EQ(State(), VovIradaGameState::Playing);
    Game().GameOver();
    Step();
    ASSERT_TRUE(Ui().Click(std::string(kOver) + "BtnHome"));
    // Longer than that same wait, so still being in Prepare shows that the home button does not
    // lead into an automatic start.
    RunFor(0.5, 0.02);
    EXPECT_EQ(State(), VovIradaGameState::Prepare);
    EXPECT_TRUE(Shows("MainCanvas/PanelMain"));
}

TEST_F(VovIradaRunTest, ACoinGivesOneCoinAndOneExplosionAndShowsAgainUnchangedWhenItsPieceComesBack) {
    // Stored before the scene is entered, so the run begins with 7 coins and the one taken makes
    // 8.
    Engine::Prefs::SetInt(TarnwickGames::VovIradaCoinManager::kCoinsKey, 7);
    PlayUntouchable();
    Engine::GameObject* piece = Game().listEnvironmentPath[0].listPath[0].Get();
    Engine::GameObject* coin = piece->GetTransform()->Find("Coin0")->GetGameObject();
    auto* controller = coin->GetComponent<VovIradaCoinController>();
    Engine::Transform* picture = controller->meshRender.Get()->GetTransform();
    // The size the picture is expected to have been made at; the pulse must not leave any trace on
    // it.
    const Engine::Vector3 base{1.0f, 1.0f, 1.0f};
    // Mid-pulse: the coin is bigger than it was made.
    RunFor(0.1, 0.02);
    ASSERT_GT(picture->LocalScale().x, base.x);
    Engine::Collider& flyer = *Flyer().meshCollider.Get();
    const size_t heard = Heard("coin");
    // Two contacts with the same coin, with no frame in between: the second must give no coin, no
    // sound and no explosion.
    controller->OnTriggerEnter(flyer);
    controller->OnTriggerEnter(flyer);
    EXPECT_EQ(Coins().Coins(), 8);
    // The stored count is already up to date here, without waiting for a frame or the end of the
    // run.
    EXPECT_EQ(Engine::Prefs::GetInt(TarnwickGames::VovIradaCoinManager::kCoinsKey, 0), 8);
    EXPECT_EQ(Heard("coin"), heard + 1);
    EXPECT_EQ(Game().listCoinExplode.size(), 1u);
    // A taken coin only stops being drawn. Its object stays on the piece, which is what allows it
    // to come back.
    EXPECT_FALSE(controller->meshRender.Get()->Enabled());

    // The piece hidden and placed again: the coin is back one frame later, at the size it was made.
    piece->SetActive(false);
    piece->SetActive(true);
    // The pulse was cut off while the picture was enlarged. If the size were not put back, each
    // reuse of the piece could start from a bigger coin.
    EXPECT_EQ(picture->LocalScale(), base);
    EXPECT_FALSE(controller->meshRender.Get()->Enabled());
    Step(0.02);
    EXPECT_TRUE(controller->meshRender.Get()->Enabled());
    // The collider has to come back along with the picture, otherwise the coin would be visible
    // but impossible to take.
    EXPECT_TRUE(coin->GetComponent<Engine::Collider>()->Enabled());
}

}  // namespace
}  // namespace Lumora::Testing
