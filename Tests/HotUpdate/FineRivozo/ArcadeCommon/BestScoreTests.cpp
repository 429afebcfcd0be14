/*
 * Checks how best scores are keyed, compared, stored and shown, using real preferences and empty
 * scenes. A record holds a way to form its key, not a stored number: the scene kinds look up the
 * active scene at each call, so a scene has to be entered before one is used. Recording then
 * compares against the preference and returns the best, and the panel texts are filled from that
 * result.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Given as the default to GetInt, so a key that was never written reads as -1 and can be told from
// a stored 0.
constexpr int kAbsent = -1;

class ArcadeBestScoreTest : public Lumora::Testing::EngineTest {
protected:
    void Enter(const std::string& scene) {
        // The builder adds nothing, because only the scene's name matters to the keys.
        Engine::SceneRegistry::Register(scene, "Scenes/Tests/" + scene + ".scene", [](Engine::Scene&) {});
        ASSERT_TRUE(Rt().LoadSceneNow(scene));
    }
};

TEST_F(ArcadeBestScoreTest, KeysOfTheThreeKindsAreBuiltFromTheSceneActiveAtTheCall) {
    // All three are made before any scene is entered, so a key fixed at construction could not
    // match the names expected below.
    const ArcadeBestScore high = ArcadeBestScore::SceneHighScore();
    const ArcadeBestScore history = ArcadeBestScore::SceneHistory();
    const ArcadeBestScore fixed = ArcadeBestScore::Fixed("LineUpHighScore");
    Enter("PickingPeach");
    EXPECT_EQ(high.Key(), "PickingPeachHighScore");
    EXPECT_EQ(history.Key(), "PickingPeachHistory");
    EXPECT_EQ(fixed.Key(), "LineUpHighScore");
    Enter("BricksBreaker");
    EXPECT_EQ(high.Key(), "BricksBreakerHighScore");
    EXPECT_EQ(fixed.Key(), "LineUpHighScore");
}

TEST_F(ArcadeBestScoreTest, OnlyAGreaterScoreIsWrittenUnlessTheGameWritesBack) {
    struct Case {
        const char* what;
        bool writeBack;
        int stored;
        int score;
        int best;
        int storedAfter;
    };
    // With nothing stored the best counts as 0 and a score must be strictly greater. A score of 7
    // is written, while 0 and -5 return 0 and leave the key absent, unless write back is on, when
    // 0 is stored.
    const Case cases[] = {
        {"nothing stored, score 0: nothing written", false, kAbsent, 0, 0, kAbsent},
        {"nothing stored, a first score", false, kAbsent, 7, 7, 7},
        {"greater replaces", false, 10, 11, 11, 11},
        {"lower keeps", false, 10, 3, 10, 10},
        {"negative never beats the missing best", false, kAbsent, -5, 0, kAbsent},
        {"write back: the unchanged best is stored", true, kAbsent, 0, 0, 0},
        {"write back: lower keeps the old value", true, 10, 3, 10, 10},
    };
    Enter("EscapeFire");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArcadeBestScore best = ArcadeBestScore::SceneHighScore({.WriteBackUnchanged = c.writeBack});
        if (c.stored == kAbsent) {
            // Cases share one key, so the value left by the case before has to be removed.
            Engine::Prefs::DeleteKey(best.Key());
        } else {
            Engine::Prefs::SetInt(best.Key(), c.stored);
        }
        EXPECT_EQ(best.Record(c.score), c.best);
        EXPECT_EQ(Engine::Prefs::GetInt(best.Key(), kAbsent), c.storedAfter);
        // Stored() reports a missing key as 0, which is why absent and 0 need the separate GetInt
        // check above.
        EXPECT_EQ(best.Stored(), c.storedAfter == kAbsent ? 0 : c.storedAfter);
    }
}

TEST_F(ArcadeBestScoreTest, AFixedKeySavedAtOnceAndTheHistoryKindThroughTheSharedService) {
    Enter("PickingPeach");
    const ArcadeBestScore saved = ArcadeBestScore::Fixed(
        "BirdRowStationHighScore", {.Label = ArcadeBestScore::kTopScoreLabel, .SaveAtOnce = true});
    EXPECT_EQ(saved.Record(25), 25);
    EXPECT_EQ(Engine::Prefs::GetInt("BirdRowStationHighScore", kAbsent), 25);
    EXPECT_EQ(saved.BestText(25), "历史最高分: 25");

    const ArcadeBestScore history = ArcadeBestScore::SceneHistory();
    EXPECT_EQ(history.Record(9), 9);
    // The lower score returns the 9 kept from the call before, not the 4 passed in.
    EXPECT_EQ(history.Record(4), 9);
    EXPECT_EQ(Engine::Prefs::GetInt("PickingPeachHistory", kAbsent), 9);
    EXPECT_EQ(history.BestText(9), "历史最佳：9");
}

TEST_F(ArcadeBestScoreTest, RecordAndShowFillsTheOverPanelTexts) {
    Enter("TouchZoo");
    auto* scoreText = Engine::GameObject::Create("Score")->AddComponent<Engine::Text>();
    auto* bestText = Engine::GameObject::Create("Best")->AddComponent<Engine::Text>();
    const ArcadeBestScore best = ArcadeBestScore::SceneHighScore({.Label = ArcadeBestScore::kBestLabelSpaced});
    EXPECT_EQ(best.RecordAndShow(120, scoreText, bestText), 120);
    EXPECT_EQ(scoreText->GetText(), "120");
    EXPECT_EQ(bestText->GetText(), "历史最佳: 120");
    // A null text is skipped. The score text follows the run, 60, while the returned best stays
    // 120.
    EXPECT_EQ(best.RecordAndShow(60, scoreText, nullptr), 120);
    EXPECT_EQ(scoreText->GetText(), "60");
    EXPECT_EQ(bestText->GetText(), "历史最佳: 120");
}

}  // namespace
