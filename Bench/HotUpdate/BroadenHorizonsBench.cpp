// The broaden-horizons videos, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is started as a child would (both eyes, the
// start button, the countdown run through) and started again from its end panel, so the frames measured are the
// video screen (headless there is no content server: the loader shows its failure), the timer and the raster layer.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training asked for a video, counted a
// second (timer, countdown, end panel), applied the eye or started again (and the two after) and frames in which it
// only moved things.
#include "Bench/Support/CountdownCensus.h"
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsScenes.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVRManager.h"

#include <cstdint>
#include <string>

namespace {

struct BroadenHorizons : BenchSupport::TrainingDefaults {
    using Manager = BroadenHorizonsVRManager;
    static constexpr double kWarmUpSeconds = 110.0;

    static void Open(Engine::Runtime& runtime) {
        RegisterBroadenHorizonsScenes();
        runtime.LoadSceneNow(BroadenHorizonsScenes::kVR);
    }
    void Start(BroadenHorizonsVRManager& m) {
        m.VRController->SetEyes(0);
        m.ButtonChoice(0);
        m.OnClickStartPractice();
    }
    bool Over(const BroadenHorizonsVRManager& m) const { return m.OverPanel->ActiveSelf(); }
    void Again(BroadenHorizonsVRManager& m) { m.ButtonYesOrNo(true); }

    struct Census {
        uint64_t Manager;
        BenchSupport::CountdownCensus Countdown;
        std::string Video;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const BroadenHorizonsVRManager& m) {
        return {m.InstanceId(), BenchSupport::CountdownCensus::Of(m.Count.Get(), *m.VRController.Get()),
                m.VideoPlayer->VideoUrl(), m.OverPanel->ActiveSelf()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<BroadenHorizons>(
        argc, argv, "BM_BroadenHorizonsVRScreen", "broaden-horizons videos",
        "video asked for, second counted on the timer, the countdown or the end panel, eye applied or training started "
        "again");
}
