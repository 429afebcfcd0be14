// Animal grows, headless: a game in play with its column sliding past the player, one frame per iteration, against
// the same number of bare component updates in the same run. An autopilot moves the player into the lane that carries
// its own picture before each column arrives, so the score only grows and the animal keeps growing and changing; the
// bench holds the 60 s clock up so the game never ends.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which an
// animal was met, the column started again or the flash came or went (and the two after) and frames in which the
// column only slid.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGPlayer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsScenes.h"

#include <cmath>
#include <cstdio>

namespace {

struct AnimalGrows : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 2;

    static void Open(Engine::Runtime& runtime) {
        RegisterAnimalGrowsScenes();
        runtime.LoadSceneNow(AnimalGrowsScenes::kMain);
    }
    void Begin(Engine::Runtime&) { Game().GameStart(); }

    static AnimalGrowsGameManager& Game() { return *AnimalGrowsGameManager::Instance.Get(); }
    static Engine::Transform* Column() { return Game().MovingObj.Get()->GetTransform(); }
    static Engine::Transform* Player() { return Game().PlayeObj.Get()->GetTransform(); }

    // The autopilot: a lane up or down, as the buttons would, towards a lane showing the player's own picture; and
    // the clock held above its end.
    void Prepare(Engine::Runtime&) {
        AnimalGrowsGameManager& g = Game();
        g.RemainingTime = 30.0f;
        Engine::Transform* column = Column();
        if (column->Position().x < Player()->Position().x) return;
        const float y = Player()->Position().y;
        for (int i = 0; i < column->ChildCount(); ++i) {
            Engine::Transform* lane = column->GetChild(i);
            const auto* r = lane->GetChild(0)->GetComponent<Engine::SpriteRenderer>();
            if (!lane->GetGameObject()->ActiveSelf() || r->Sprite() != g.PlayerData.Sprites[0]) continue;
            const float laneY = lane->Position().y;
            if (std::abs(laneY - y) > 0.1f) Player()->GetComponent<AGPlayer>()->MoveUPDown(laneY > y);
            return;
        }
    }

    struct Census {
        int Score;
        size_t Animal;
        int ActiveLanes;
        bool Flash;
        bool BeyondTheRightEdge;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        int lanes = 0;
        for (int i = 0; i < Column()->ChildCount(); ++i) lanes += Column()->GetChild(i)->GetGameObject()->ActiveSelf();
        return {Game()._score, Game().SkinsInGame, lanes, Player()->GetChild(2)->GetGameObject()->ActiveSelf(),
                Column()->Position().x > Game()._wide};
    }

    int UpdatedComponents() const { return 2; }  // the manager and the column
    void Counters(benchmark::State& state) const { state.counters["score"] = Game()._score; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game()._score); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<AnimalGrows>(argc, argv, "BM_AnimalGrowsScreen", "animal grows",
                                                    "animal met, column back at the right edge, flash shown or hidden");
}
