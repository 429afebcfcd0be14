// Fruit cutting, headless: the red/blue scene at the hardest difficulty (a fruit a second at the fastest step), one
// frame per iteration, against the same number of bare component updates in the same run. An autopilot taps the
// field when a fruit nears the knife, so the fruits are cut, their halves fly and no life is lost; the bench holds the
// countdown up so the game never ends. The minute of warm-up lets the lists that hold the fruits, their contacts and
// their delayed ends grow to the busiest field once, before anything is counted.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a fruit
// was made, cut or cleared away or the knife swung (and the two after) and frames in which the fruits only slid.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFFruitItem.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFKnife.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFManager.h"
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingScenes.h"

#include <cstdio>

namespace {

// Where the finger taps: on the field, clear of the buttons.
constexpr Engine::Vector2 kField{540.0f, 700.0f};
// A fruit this near the knife (world units, ahead of it) gets a tap, in time for the chop's way down.
constexpr float kTapAhead = 0.9f;

struct FruitCutting : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 60.0;
    static constexpr int kFloorComponents = 4;
    bool pressed = false;

    static void Open(Engine::Runtime& runtime) {
        RegisterFruitCuttingScenes();
        runtime.LoadSceneNow(FruitCuttingScenes::kRedBlue);
    }
    void Begin(Engine::Runtime&) { Game().StartGame(2); }

    static CFFManager& Game() { return *CFFManager::Instance.Get(); }
    static bool Swinging() { return Game().Knife.Get()->Knife.Get()->Enabled(); }

    void Prepare(Engine::Runtime& runtime) {
        Game()._countdown = 30.0f;
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectTouch(0, Engine::TouchPhase::Ended, kField);
            pressed = false;
            return;
        }
        if (Swinging()) return;
        const float knife = Game().Knife.Get()->GetTransform()->Position().x;
        for (const CFFFruitItem* fruit : Engine::FindObjectsOfType<CFFFruitItem>()) {
            const float x = fruit->GetTransform()->Position().x;
            if (fruit->IsMoving() && !fruit->IsCut() && x > knife && x < knife + kTapAhead) {
                input.InjectTouch(0, Engine::TouchPhase::Began, kField);
                pressed = true;
                return;
            }
        }
    }

    struct Census {
        int Score;
        int Hp;
        size_t Fruits;
        bool Swinging;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Game()._score, Game()._hp, Engine::FindObjectsOfType<CFFFruitItem>().size(), Swinging()};
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (const CFFFruitItem* f : Engine::FindObjectsOfType<CFFFruitItem>()) n += f->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game()._score; }
    void PrintWindow() const { std::printf("score after the window: %d, lives %d\n", Game()._score, Game()._hp + 1); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<FruitCutting>(argc, argv, "BM_FruitCuttingScreen", "fruit cutting",
                                                     "fruit made, cut or cleared away, knife swung or back at rest");
}
