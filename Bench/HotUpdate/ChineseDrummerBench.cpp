// The drummer, headless: a game in play with its bubbles gliding (two at a time at the 4 s spawn and 6 s glide, a
// popped one still showing its note), one frame per iteration, against the same number of bare component updates in
// the same run. An autopilot strikes the drum whenever a bubble is over it, so no life is lost and the run goes on.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a
// bubble was made, popped or removed (and the two after) and frames in which the bubbles only glided.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransformUtility.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerScenes.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"

#include <cstdio>

namespace {

struct Drummer : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 3;

    static void Open(Engine::Runtime& runtime) {
        RegisterChineseDrummerScenes();
        runtime.LoadSceneNow(ChineseDrummerScenes::kMain);
    }
    void Begin(Engine::Runtime&) { Game().StartGame(); }

    static DrummerGameManager& Game() { return *DrummerGameManager::Instance.Get(); }

    // The autopilot: a strike as the drum's button would hand it on, when a bubble is over the drum.
    void Prepare(Engine::Runtime&) {
        DrummerGameManager& g = Game();
        for (const auto& h : g._characters) {
            const DrummerCharacter* bubble = h.Get();
            if (!bubble) continue;
            const Engine::Vector3 p = bubble->GetTransform()->Position();
            if (Engine::RectTransformUtility::RectangleContainsScreenPoint(g.Drum.Get(), {p.x, p.y})) {
                g.HitDrum();
                return;
            }
        }
    }

    struct Census {
        int Score;
        int Lives;
        size_t Bubbles;
        size_t Made;
        const void* Drummer;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Game()._score, Game()._lifes, Game()._characters.size(),
                Engine::FindObjectsOfType<DrummerCharacter>().size(), Game().PlayerImage.Get()->Sprite().get()};
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<DrummerCharacter>()) n += c->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game()._score; }
    void PrintWindow() const { std::printf("score after the window: %d, lives %d\n", Game()._score, Game()._lifes); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Drummer>(argc, argv, "BM_ChineseDrummerScreen", "drummer",
                                                "bubble made, popped or gone, drum struck, drummer back at rest");
}
