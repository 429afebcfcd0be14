// Symbolic gathering, headless: questions asked and answered one after another (fade-in, the countdown, the fade-out,
// smoke, the blinking reveal), one frame per iteration, against the same number of bare component updates in the
// same run. An autopilot taps the larger side two seconds into each question, so the game never ends.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which
// something was asked, answered, revealed or cleared (and the two after) and frames in which only the clock ran,
// the fades played or the larger value blinked.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGameManager.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringScenes.h"

#include <cstdio>

namespace {

constexpr float kAnswerAfter = 2.0f;

struct Symbolic : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 1;

    static void Open(Engine::Runtime& runtime) {
        RegisterSymbolicGatheringScenes();
        runtime.LoadSceneNow(SymbolicGatheringScenes::kMain);
    }
    void Begin(Engine::Runtime&) { Game().StartGame(); }

    static SymbolicGameManager& Game() { return *Engine::FindObjectOfType<SymbolicGameManager>(); }

    // The autopilot: the larger side, as its button would hand it on.
    void Prepare(Engine::Runtime&) {
        SymbolicGameManager& g = Game();
        if (g.IsGaming() && g._remainingTime <= g._totalTime - kAnswerAfter) g.BtnSelectAnswer(g._currentAnswer);
    }

    struct Census {
        int Score;
        int Right;
        bool Gaming;
        bool Smoke;
        int NumbersShown;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const SymbolicGameManager& g = Game();
        int shown = 0;
        for (const auto& n : g.Numbers) shown += n.Get()->GetGameObject()->ActiveSelf();
        return {g._currentScore, g._rightAnswer, g.IsGaming(), g.SmokeLeft.Get()->ActiveSelf(), shown};
    }

    // The manager; the fades, delays and the blink run in the engine's tween host and routines.
    int UpdatedComponents() const { return 1; }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game()._currentScore; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game()._currentScore); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Symbolic>(argc, argv, "BM_SymbolicGatheringScreen", "symbolic gathering",
                                                 "question asked, answered, smoke shown, values revealed or cleared");
}
