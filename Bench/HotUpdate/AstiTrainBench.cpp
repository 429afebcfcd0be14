// The astigmatism axis training, headless: the split-screen scene in training, one frame per iteration, against the
// same number of bare component updates in the same run. The training is set up as a child would (left eye, the
// first type, 45°), the countdown run through, and a finished training started again from its end panel, so the
// frames measured are the raster layer moving behind the pictures, the items lighting up in turn and the clips.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the training lit an item, changed picture
// or started again (and the two after) and frames in which it only moved things.
#include "Bench/Support/TrainingScreenBench.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"

#include <cstdint>

namespace {

struct AstiTrain : BenchSupport::TrainingDefaults {
    using Manager = AstiTrainManagerVR;
    static constexpr double kWarmUpSeconds = 20.0;

    static void Open(Engine::Runtime& runtime) {
        RegisterAstiTrainScenes();
        runtime.LoadSceneNow(AstiTrainScenes::kVR);
    }
    // The set-up a child goes through: left eye, the first type, 45°.
    void Start(AstiTrainManagerVR& m) {
        m.SetSelectEyes(0);
        Engine::FindObjectsOfType<AstiTrainMgrVR>().front()->SetSelectEyes(0);
        m.SetSelectType(0);
        m._practice = 45;
        m.BtnPracticeNext();
        m.OnClickStartPractice();
    }
    bool Over(const AstiTrainManagerVR& m) const { return m.OverPanel->ActiveSelf(); }
    void Again(AstiTrainManagerVR& m) { m.OverYesBtnOnClick(); }

    struct Census {
        uint64_t Manager;
        int Picture;
        int Lit;
        int Count;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count(const AstiTrainManagerVR& m) {
        int lit = 0;
        for (const auto& item : m.astiTrainItems) lit += item.Alive() && item->Alpha() > 0.25f;
        return {m.InstanceId(), m._picIndex, lit, BenchSupport::CountdownNumber(m.Nums), m.OverPanel->ActiveSelf()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunTrainingScreen<AstiTrain>(argc, argv, "BM_AstiTrainVRScreen", "astigmatism axis training",
                                                      "item lit, picture changed or training started again");
}
