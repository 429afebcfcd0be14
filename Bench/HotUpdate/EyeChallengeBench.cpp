// The eye challenge, headless: the hard game on the largest grid (every one of the forty cells blinking through its
// animator, the countdown running), one frame per iteration, against the same number of bare component updates in
// the same run. An autopilot taps a matching cell every second, so boards are found and dealt anew one after another,
// and restarts a game that is over.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the game tapped, dealt or ended (and the two
// after, the countdown's text changing once a second and a found cell's blink ending among them) and frames in which
// the cells only blinked.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallengeScenes.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Grid.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Manager.h"

#include <cstdio>

namespace {

constexpr int kTapEveryFrames = 60;

struct EyeChallenge : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 10;
    int frame = 0;

    static void Open(Engine::Runtime& runtime) {
        RegisterEyeChallengeScenes();
        runtime.LoadSceneNow(EyeChallengeScenes::kMain);
    }
    void Begin(Engine::Runtime&) {
        Game().DropdownGird.Get()->SetValueWithoutNotify(2);
        Game().StartGame(2);
    }

    static EyeChallenge_Manager& Game() { return *EyeChallenge_Manager::Instance.Get(); }

    // The autopilot: its taps go straight to the manager, as a cell's button would hand them on.
    void Prepare(Engine::Runtime&) {
        EyeChallenge_Manager& g = Game();
        if (!g.isGameStart) {
            g.OnRestartBtnOnClick();
            return;
        }
        if (++frame % kTapEveryFrames != 0) return;
        for (int i = 0; i < g._gridX; ++i) {
            for (int j = 0; j < g._gridY; ++j) {
                if (g.gridIsSame[size_t(i)][size_t(j)] && g.list1[size_t(i)][size_t(j)].Get()->Tappable()) {
                    g.OnCellTap(i, j);
                    return;
                }
            }
        }
    }

    struct Census {
        int Score;
        int Timer;
        int Found;
        bool Playing;
        bool DealPending;
        int Stopped;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Game().Score,       Game().Timer,           Game().correctClick,
                Game().isGameStart, Game().IsDealPending(), StoppedBlinks()};
    }
    // Cells whose green blink has ended (its end event stops the cell's animator).
    static int StoppedBlinks() {
        int n = 0;
        for (const auto& row : Game().list1) {
            for (const auto& cell : row) n += !cell.Get()->Ani.Get()->Enabled();
        }
        return n;
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (auto* c : Engine::FindObjectsOfType<EyeChallenge_Grid>()) n += c->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().Score; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game().Score); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<EyeChallenge>(
        argc, argv, "BM_EyeChallengeScreen", "eye challenge",
        "time text, match tapped, blink ended, board dealt, game over or restart");
}
