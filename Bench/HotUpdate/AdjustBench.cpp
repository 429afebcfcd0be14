// The accommodation training, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is started as a child would (both eyes, the
// start button, the countdown run through) and started again from its end panel, so the frames measured are the
// picture growing and shrinking, the timer, the raster layer behind it and the turns with their sounds.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training turned the picture, counted a
// second (timer, countdown, end panel), applied the eye or started again (and the two after) and frames in which it
// only moved things.
#include "Bench/Support/CountdownCensus.h"
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Myopia/Adjust/AdjustManager.h"
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"

#include <cstdint>

namespace {

struct Adjust : BenchSupport::TrainingDefaults {
    using Manager = AdjustManager;
    static constexpr double kWarmUpSeconds = 110.0;

    static void Open(Engine::Runtime& runtime) {
        RegisterAdjustScenes();
        runtime.LoadSceneNow(AdjustScenes::kVR);
    }
    void Start(AdjustManager& m) {
        m.VRController->SetEyes(0);
        m.StartBtnOnClick();
    }
    bool Over(const AdjustManager& m) const { return m.OverPanel->ActiveSelf(); }
    void Again(AdjustManager& m) { m.LoadScene(); }

    struct Census {
        uint64_t Manager;
        BenchSupport::CountdownCensus Countdown;
        int Turn;
        const void* Sprite;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const AdjustManager& m) {
        // Every turn of the picture (grown, shrunk) starts a tween, DoTime seconds of training apart; the tweens'
        // clock runs a hair ahead of the summed frame times of the timer.
        const int turn = static_cast<int>((m.timer + 0.01f) / m.Config.DoTime);
        return {m.InstanceId(), BenchSupport::CountdownCensus::Of(m.TextCountDown.Get(), *m.VRController.Get()), turn,
                m.ImageIcon->Sprite().get(), m.OverPanel->ActiveSelf()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<Adjust>(
        argc, argv, "BM_AdjustVRScreen", "accommodation training",
        "picture turned, second counted on the timer, the countdown or the end panel, eye applied or training started "
        "again");
}
