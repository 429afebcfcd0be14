/*
 * Checks three helpers on their own, without loading a game scene: a clock that fires after random
 * waits, the bookkeeping of a pause panel, and the draw of opposite colour pairs. Scripted draws
 * make the waits exact, while the colour test uses a seeded generator and many draws. The pause is
 * tested through the answers of Open and Close, which tell the caller whether to stop and whether
 * to resume play.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CoursePause.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseSpawnClock.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace Lumora::Testing {
namespace {

class CourseGameCommonTest : public EngineTest {};

TEST_F(CourseGameCommonTest, TheSpawnClockFiresAfterEachDrawnWaitAndARestartReplacesTheWait) {
    CourseSpawnClock clock;
    EXPECT_FALSE(clock.Tick(100.0f)) << "a clock never started never fires";

    Engine::Random::PushScripted({1.0, 3.0, 2.0});  // waits at the low end, the high end, the middle
    clock.Start(1.0f, 3.0f);
    EXPECT_FLOAT_EQ(clock.Left(), 1.0f);
    // Quarter steps are exact in floating point, so 0.75 + 0.25 reaches the wait of 1 precisely;
    // the clock must fire on reaching it and not only beyond it.
    EXPECT_FALSE(clock.Tick(0.75f));
    EXPECT_TRUE(clock.Tick(0.25f));
    EXPECT_FLOAT_EQ(clock.Left(), 3.0f) << "the next wait is drawn when one runs out";

    // Half a second of the 3 s wait is left here. If the restart kept the old wait, the tick of
    // 1.75 further down would fire too soon.
    EXPECT_FALSE(clock.Tick(2.5f));
    clock.Start(1.0f, 3.0f);  // a second start: one wait, freshly drawn, not two running side by side
    EXPECT_FLOAT_EQ(clock.Left(), 2.0f);
    EXPECT_FALSE(clock.Tick(1.75f));
    EXPECT_TRUE(clock.Tick(0.25f));

    clock.Stop();
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_FALSE(clock.Tick(100.0f)) << "a stopped clock never fires";
}

TEST_F(CourseGameCommonTest, ClosingThePauseResumesOnlyWhatRanWhenItOpenedAndNothingAfterTheEnd) {
    struct Case {
        const char* name;
        bool playingAtOpen;
        bool openTwice;
        bool overAtClose;
        bool stops;
        bool resumes;
    };
    const Case cases[] = {
        {"in play", true, false, false, true, true},
        {"not in play (a round's pause, the guide panel)", false, false, false, false, false},
        {"over while paused", true, false, true, true, false},
        {"opened twice: the second open finds play stopped", true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* panel = Engine::GameObject::Create("SetPanel");
        panel->SetActive(false);
        CoursePause pause;
        // Open answers whether it stopped play, and that is true just when play was running.
        EXPECT_EQ(pause.Open(panel, c.playingAtOpen), c.stops);
        if (c.openTwice) {
            // By the second open play has already been stopped, so it reports nothing to stop. It
            // must not overwrite what the first open remembered, or Close would not resume.
            EXPECT_FALSE(pause.Open(panel, false));
        }
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_TRUE(pause.IsOpen());
        EXPECT_EQ(pause.Close(panel, c.overAtClose), c.resumes);
        EXPECT_FALSE(panel->ActiveSelf());
        // The first close uses up the remembered state.
        EXPECT_FALSE(pause.Close(panel, false)) << "a second close resumes nothing";
    }
}

TEST_F(CourseGameCommonTest, ColourPairsAreAlwaysOppositeAndEitherWayRoundByTheCoin) {
    using Pair = std::pair<Engine::Color, Engine::Color>;
    struct Case {
        const char* name;
        std::function<Pair()> draw;
        Engine::Color second;
    };
    const Case cases[] = {{"red/green", CourseGame::OppositePair, CourseGame::kGreen},
                          {"red/blue", CourseGame::RedBluePair, CourseGame::kBlue}};
    // Seeded once for both cases, so the runs repeat and the second case carries on in the same
    // sequence.
    Engine::Random::Seed(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<bool> redFirst;
        for (int i = 0; i < 100; ++i) {
            const auto [a, b] = c.draw();
            EXPECT_TRUE((a == CourseGame::kRed && b == c.second) || (a == c.second && b == CourseGame::kRed));
            redFirst.insert(a == CourseGame::kRed);
        }
        // The set holds at most true and false; a size of 2 means that red came first in some
        // draws and second in others.
        EXPECT_EQ(redFirst.size(), 2u);
    }
}

}  // namespace
}  // namespace Lumora::Testing
