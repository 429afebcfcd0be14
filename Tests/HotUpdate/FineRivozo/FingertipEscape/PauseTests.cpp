// The settings panel pauses by state alone: movers, fade-ins, spawn and level timers stand still, the finger is
// ignored, and everything goes on where it stopped after the resume button.
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora::Testing {
namespace {

using State = FingertipEscapeGameState;

// Everything on the screen that could move or count.
struct Snapshot {
    std::vector<Engine::Vector3> Positions;
    std::vector<float> Fades;
    size_t Enemies = 0, Keys = 0, Pairs = 0, Pools = 0;
    int Level = 0, Score = 0;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class FingertipEscapePauseTest : public FingertipEscapeTest {
protected:
    Snapshot Take() {
        Snapshot s;
        s.Positions.push_back(Game().GetPosition());
        for (FingertipEscapeCharactor* m : EnemiesInPlay()) {
            s.Positions.push_back(PositionOf(m->GetGameObject()));
            s.Fades.push_back(m->FadeTime());
        }
        for (FingertipEscapeCharactor* m : KeysInPlay()) {
            s.Positions.push_back(PositionOf(m->GetGameObject()));
            s.Fades.push_back(m->FadeTime());
        }
        for (const auto& pair : Game().ObstacleExistsList()) {
            s.Positions.push_back(PositionOf(pair.First->GetGameObject()));
            s.Positions.push_back(PositionOf(pair.Second->GetGameObject()));
        }
        s.Enemies = Game().EnemyExistsList().size();
        s.Keys = Game().KeyExistsList().size();
        s.Pairs = Game().ObstacleExistsList().size();
        s.Pools = Game().EnemyPoolList().size() + Game().KeyPoolList().size() + Game().ObstaclePoolList().size();
        s.Level = Game().Level();
        s.Score = Game().Score();
        return s;
    }
};

TEST_F(FingertipEscapePauseTest, TheSettingsPanelFreezesMoversFadesSpawnsAndTheLevelTimer) {
    Enter("FingertipEscape");
    StartPlaying();
    const float playFrom = Engine::Time::GameTime();
    MakePlayerUntouchable();
    // A moving enemy, a key still fading in and a sweeping bar pair on the screen at once.
    auto busy = [&] {
        bool moving = false, fading = false;
        for (FingertipEscapeCharactor* e : EnemiesInPlay()) moving = moving || e->IsCanMove();
        for (FingertipEscapeCharactor* k : KeysInPlay()) fading = fading || k->IsFading();
        return moving && fading && !Game().ObstacleExistsList().empty();
    };
    ASSERT_TRUE(RunUntil(busy, 30.0));

    PointAt(Game().GetPosition());
    Tap("UICanvas/GameUI/BtnSeting");
    ASSERT_EQ(Game().CurrentState(), State::Seting);
    EXPECT_TRUE(IsShown("UICanvas/SetPanel"));
    const float pausedAt = Engine::Time::GameTime();
    const Snapshot paused = Take();
    // Long enough for every spawner and the level to have acted several times over; the finger wanders meanwhile.
    PointAt({-3.0f, 6.0f, 0.0f});
    RunFor(30.0);
    EXPECT_EQ(Take(), paused);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    PointAt(Game().GetPosition());
    Tap("UICanvas/SetPanel/BtnResume");
    const float pausedFor = Engine::Time::GameTime() - pausedAt;
    ASSERT_EQ(Game().CurrentState(), State::Playing);
    EXPECT_FALSE(IsShown("UICanvas/SetPanel"));
    RunFrames(5);
    const Snapshot resumed = Take();
    EXPECT_NE(resumed.Positions, paused.Positions);
    EXPECT_NE(resumed.Fades, paused.Fades);

    // The level comes after 20 s of play: the paused time does not count.
    ASSERT_TRUE(RunUntil([&] { return Game().Level() == 2; }, 30.0));
    EXPECT_NEAR(Engine::Time::GameTime() - playFrom - pausedFor, 20.0, 0.1);
}

TEST_F(FingertipEscapePauseTest, AFadeInInterruptedByThePauseEndsAfterItsFullTimeOfPlay) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    ASSERT_TRUE(RunUntil([&] { return !KeysInPlay().empty(); }, 10.0));
    FingertipEscapeCharactor* key = KeysInPlay().front();
    const float shownAt = Engine::Time::GameTime() - Engine::Time::DeltaTime();
    RunFor(0.5);
    Tap("UICanvas/GameUI/BtnSeting");
    const float pausedAt = Engine::Time::GameTime();
    RunFor(5.0);
    EXPECT_TRUE(key->IsFading());
    const float alpha = key->GetComponent<Engine::SpriteRenderer>()->Color().a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    Tap("UICanvas/SetPanel/BtnResume");
    const float pausedFor = Engine::Time::GameTime() - pausedAt;
    ASSERT_TRUE(RunUntil([&] { return !key->IsFading(); }, 5.0));
    EXPECT_NEAR(Engine::Time::GameTime() - shownAt - pausedFor, key->FadeTime(), 0.1);
    EXPECT_NEAR(key->FadeTime(), FingertipEscapeCharactor::kDefaultCanMoveTime, 0.05);
    EXPECT_EQ(key->GetComponent<Engine::SpriteRenderer>()->Color().a, 1.0f);
}

}  // namespace
}  // namespace Lumora::Testing
