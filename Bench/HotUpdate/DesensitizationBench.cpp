// The desensitisation training, headless: the scene in training at the hardest difficulty, one frame per iteration,
// against the same number of bare component updates in the same run. An autopilot answers each turn as soon as the
// choices show and starts the training again from its finished panel, so the frames measured are the state machine
// waiting, an icon showing, the choices waiting and the raster layer behind them.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training changed state (an icon drawn,
// the choices shown, an answer, a new start; and the two after) and frames in which it only waited.
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Myopia/Desensitization/Desensitization.h"
#include "HotUpdate/Myopia/Desensitization/DesensitizationScenes.h"

#include <cstdint>
#include <cstdio>

namespace {

struct Desensitisation : BenchSupport::TrainingDefaults {
    using Manager = Desensitization;
    static constexpr double kWarmUpSeconds = 30.0;
    int answers = 0;

    static void Open(Engine::Runtime& runtime) {
        RegisterDesensitizationScenes();
        runtime.LoadSceneNow(DesensitizationScenes::kScene);
    }
    void Start(Desensitization& d) {
        d.DiffDropdown->SetValue(2);
        d.OnClickStartGame();
    }
    bool Over(const Desensitization& d) const { return !d._isGameRunning; }
    void Again(Desensitization& d) { d.OverYesBtnOnClick(); }
    void Play(Desensitization& d) {
        if (d._currentState == Desensitization::State::WaitingSelect && d._waitSelect == 0)
            d.OnClickSelectIcon(answers++ % d.showSpriteNum);
    }

    struct Census {
        uint64_t Training;
        Desensitization::State State;
        int Answered;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const Desensitization& d) { return {d.InstanceId(), d._currentState, d._waitSelect}; }

    void Counters(benchmark::State& state, int) const { state.counters["answers"] = answers; }
    void PrintWindow(int restarts) const {
        std::printf("answers in the window: %d, trainings started again: %d\n", answers, restarts);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<Desensitisation>(
        argc, argv, "BM_DesensitizationScreen", "desensitisation training",
        "icon drawn, choices shown, answer or training started again");
}
