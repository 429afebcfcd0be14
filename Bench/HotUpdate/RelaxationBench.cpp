// The blur-flip relaxation, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is started as a child would (both eyes, the
// start button, the countdown run through) and started again from its end panel, so the frames measured are the
// pictures shown small and large in turns through the blur, the timer and the raster layer behind them.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training changed picture, counted a
// second (timer, countdown, end panel), applied the eye or started again (and the two after) and frames in which it
// only moved things.
#include "Bench/Support/CountdownCensus.h"
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationManager.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationScenes.h"

#include <cstdint>

namespace {

struct Relaxation : BenchSupport::TrainingDefaults {
    using Manager = RelaxationManager;
    static constexpr double kWarmUpSeconds = 110.0;

    static void Open(Engine::Runtime& runtime) {
        RegisterRelaxationScenes();
        runtime.LoadSceneNow(RelaxationScenes::kVR);
    }
    void Start(RelaxationManager& m) {
        m.VRController->SetEyes(0);
        m.StartBtnOnClick();
    }
    bool Over(const RelaxationManager& m) const { return m.OverPanel->ActiveSelf(); }
    void Again(RelaxationManager& m) { m.OverYesBtnOnClick(); }

    struct Census {
        uint64_t Manager;
        BenchSupport::CountdownCensus Countdown;
        const void* Sprite;
        bool Small;
        bool Big;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const RelaxationManager& m) {
        return {m.InstanceId(),
                BenchSupport::CountdownCensus::Of(m.TextCountDown.Get(), *m.VRController.Get()),
                m.BigIcon->Sprite().get(),
                m.SmarIcon->GetGameObject()->ActiveSelf(),
                m.BigIcon->GetGameObject()->ActiveSelf(),
                m.OverPanel->ActiveSelf()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<Relaxation>(
        argc, argv, "BM_RelaxationVRScreen", "blur-flip relaxation",
        "picture changed, second counted on the timer, the countdown or the end panel, eye applied or training started "
        "again");
}
