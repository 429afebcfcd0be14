// The light waves, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is started as a child would (both eyes, the
// start button, the countdown run through) and started again from its end panel, so the frames measured are the
// rings of circles changing colour, the timer and the raster layer behind them.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the circles changed colour, the training
// counted a second (timer, countdown, end panel), applied the eye or started again (and the two after) and frames in
// which it only moved things.
#include "Bench/Support/CountdownCensus.h"
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Myopia/LightWave/LightWaveCircleItem.h"
#include "HotUpdate/Myopia/LightWave/LightWaveScenes.h"
#include "HotUpdate/Myopia/LightWave/LightWaveViewCircle.h"

#include <cstddef>
#include <cstdint>

namespace {

struct LightWave : BenchSupport::TrainingDefaults {
    // The view runs the training.
    using Manager = LightWaveViewCircle;
    static constexpr double kWarmUpSeconds = 110.0;

    static void Open(Engine::Runtime& runtime) {
        RegisterLightWaveScenes();
        runtime.LoadSceneNow(LightWaveScenes::kVR);
    }
    void Start(LightWaveViewCircle& m) {
        m.VRController->SetEyes(0);
        m.SelectEyes(0);
        m.StartBtnOnClick();
    }
    bool Over(const LightWaveViewCircle& m) const { return m.OverPanel->ActiveSelf(); }
    void Again(LightWaveViewCircle& m) { m.OverYesBtnOnClick(); }

    struct Census {
        uint64_t Manager;
        BenchSupport::CountdownCensus Countdown;
        size_t Circles;
        int Colour;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const LightWaveViewCircle& m) {
        // The circles change colour together, every half second.
        int colour = -1;
        for (const auto& circle : m.activeCircles) {
            if (const auto* item = circle.Alive() ? circle->GetComponent<LightWaveCircleItem>() : nullptr) {
                colour = item->index;
                break;
            }
        }
        return {m.InstanceId(), BenchSupport::CountdownCensus::Of(m.TimeCountText.Get(), *m.VRController.Get()),
                m.activeCircles.size(), colour, m.OverPanel->ActiveSelf()};
    }

    static int Components() {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<LightWaveCircleItem>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<LightWave>(
        argc, argv, "BM_LightWaveVRScreen", "light waves",
        "colour changed, second counted on the timer, the countdown or the end panel, eye applied or training started "
        "again");
}
