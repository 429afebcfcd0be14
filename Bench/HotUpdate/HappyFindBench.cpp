// Happy find, headless: the ring layout at difficulty 3 (eight items gliding after their turning anchors, both
// copies of every picture fading), one frame per iteration, against the same number of bare component updates in the
// same run. An autopilot taps the item showing the target once a second, so pictures are dealt anew one after another,
// and starts a new game when the time is up.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a tap dealt, the time text changed, a right
// clip's one-shot object went or a game ended or started (and the two after) and frames in which the items only glided
// and faded.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"
#include "HotUpdate/Disinhibition/HappyFind/HFRing.h"
#include "HotUpdate/Disinhibition/HappyFind/HappyFindScenes.h"
#include "Scripts/Config/GameStatic.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTapEveryFrames = 60;

struct HappyFind : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    int frame = 0;

    static void Open(Engine::Runtime& runtime) {
        RegisterHappyFindScenes();
        runtime.LoadSceneNow(HappyFindScenes::kMain);
    }
    void Begin(Engine::Runtime&) {
        Game().D_Level.Get()->SetValueWithoutNotify(1);
        Game().StartGame(3);
    }

    static HFManager& Game() { return *HFManager::Instance.Get(); }

    // The autopilot, straight to the manager as an item's button hands its tap on. A finished game is started again
    // in place (a reload would rebuild the scene, which is not a steady frame).
    void Prepare(Engine::Runtime&) {
        HFManager& g = Game();
        if (!g._isGame) {
            if (Engine::GameObject* old = g.go.Get()) Engine::DestroyImmediate(old);
            g.StartGame(3);
            return;
        }
        if (++frame % kTapEveryFrames == 0) g.Reshing(true);
    }

    struct Census {
        int Score;
        bool Playing;
        std::string Time;
        // The right clip plays from an object of its own, which goes when the clip ends.
        size_t Voices;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Game().cuurScore, Game()._isGame, Game().TextGameTime.Get()->GetText(),
                Engine::FindObjectsOfType<Engine::AudioSource>().size()};
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<HFPre>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<HFRing>()) n += c->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().cuurScore; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game().cuurScore); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<HappyFind>(argc, argv, "BM_HappyFindScreen", "happy find",
                                                  "tap dealt, time text, right clip ended, game ended or started");
}
