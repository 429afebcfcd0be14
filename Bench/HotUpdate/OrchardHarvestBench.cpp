// Orchard harvest, headless: a game in play with about ten fruits falling at once (one every 1 to 3 s, each some
// 20 s on its way down), one frame per iteration, against the same number of bare component updates in the same run.
// An autopilot holds the finger down and steers the basket under the lowest fruit when it is asked for and away
// from it when not, so rounds of four catches come and go; a fruit that stops being asked for just over the basket
// may still cost a life, and a lost game is played again.
//
// Allocations are counted over a window of frames, split into frames in which a fruit was made, caught or gone, or a
// round began or ended (and the two after), and frames in which fruits only fell and the basket only moved.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestScenes.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kFinger = 0;
// How far below the basket's centre a fruit may still touch it: half the basket and half a fruit.
constexpr float kPassed = 160.0f;

struct Orchard : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 40.0;
    static constexpr int kFloorComponents = 12;
    int restarts = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem2D::Install(runtime);
        RegisterOrchardHarvestScenes();
        runtime.LoadSceneNow(OrchardHarvestScenes::kMain);
    }
    void Begin(Engine::Runtime& runtime) {
        Game().StartBtnOnClick();
        Game().StartGame();
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Began, {540.0f, 300.0f});
    }

    static OHGameManager& Game() { return *OHGameManager::Instance.Get(); }

    // The autopilot: the finger where the basket should go. The lowest fruit it can still meet decides: under it
    // when asked for, else to the far side.
    void Prepare(Engine::Runtime& runtime) {
        OHGameManager& g = Game();
        if (g.IsOver()) {
            ++restarts;
            g.StartBtnOnClick();
            g.StartGame();
        }
        const Engine::Vector3 basket = g.Basket.Get()->GetTransform()->Position();
        const OHItem* lowest = nullptr;
        for (const auto& h : g.ActiveFruits) {
            const Engine::GameObject* go = h.Get();
            if (!go || go->IsDestroyPending()) continue;
            const auto* fruit = go->GetComponent<OHItem>();
            const float y = fruit->GetTransform()->Position().y;
            if (y > basket.y - kPassed && (!lowest || y < lowest->GetTransform()->Position().y)) lowest = fruit;
        }
        const FruitType wanted = OHGameManager::GetFruitTypeByName(g.fruits[size_t(g.CurrentTargetFruit)].FruitName);
        float x = basket.x;
        if (lowest) {
            const float fruitX = lowest->GetTransform()->Position().x;
            x = lowest->fruitType == wanted ? fruitX : (fruitX < 540.0f ? 1000.0f : 80.0f);
        }
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Moved, {x, 300.0f});
    }

    struct Census {
        int Score;
        int Health;
        int Collected;
        int Target;
        bool Playing;
        size_t Fruits;
        uint64_t Newest;  // a fruit made in the frame another went leaves the number as it was
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const OHGameManager& g = Game();
        return {g.Score,
                g.Health,
                g.CollectedCount,
                g.CurrentTargetFruit,
                g.isPlaying,
                Engine::FindObjectsOfType<OHItem>().size(),
                BenchSupport::NewestOf<OHItem>()};
    }

    int UpdatedComponents() const {
        int n = 2;  // the manager and the basket
        for (auto* c : Engine::FindObjectsOfType<OHItem>()) n += c->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().Score; }
    void PrintWindow() const {
        std::printf("after the window: score %d, lives %d, fruits falling %zu, games lost %d\n", Game().Score,
                    Game().Health, Count().Fruits, restarts);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Orchard>(argc, argv, "BM_OrchardHarvestScreen", "orchard harvest",
                                                "fruit made, caught or gone, a round begun or ended");
}
