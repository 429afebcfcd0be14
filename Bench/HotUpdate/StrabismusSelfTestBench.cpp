// The strabismus self-test, headless: the split-screen degree run (the countdown, then the points of the left eye's
// line lighting one by one on the world sprites of both eye cameras) and the flat one, one frame per iteration, over
// and over, against the same number of bare component updates in the same run.
//
// Allocations are counted over a window of frames, split into the frames in which a step began (a voice, a sprite
// or a panel changed) or the one after, and those that only waited.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManager.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerBase.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 12000;

struct Screen {
    Engine::Runtime runtime;
    int runs = 0;

    explicit Screen(const char* scene) {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterStrabismusSelfTestScenes();
        runtime.LoadSceneNow(scene);
        runtime.Step(kFrame);
        SSGameManagerBase& m = Manager();
        m.BtnSelectLeftRightEye(0);
        m.BtnEyeDirectionStart();
        while (!m.PanelDirectionTest->ActiveInHierarchy()) runtime.Step(kFrame);
        m.EmpToggleTrans(3);
        m.BtnDirectionTest();
        m.BtnEyelLevel();
        // The frame the run starts in, outside every window.
        runtime.Step(kFrame);
    }

    static SSGameManagerBase& Manager() {
        return *Engine::GameObject::Find("Managers")->GetComponent<SSGameManagerBase>();
    }

    // A frame of the degree run; a finished run starts again from the number choice.
    void Frame() {
        SSGameManagerBase& m = Manager();
        if (m.PanelLevelTest->ActiveInHierarchy()) {
            m.ButLevelLeftRightEyeTest(0);
            m.BtnEyelLevel();
            ++runs;
        }
        runtime.Step(kFrame);
    }
};

// The floor: one update, as the manager's routine is the scenes' only work in a frame.
int g_components = 1;

void BM_SelfTestSplitScreen(benchmark::State& state) {
    Screen screen(StrabismusSelfTestScenes::kSplitScreen);
    for (auto _ : state) screen.Frame();
    state.counters["runs"] = screen.runs;
}
BENCHMARK(BM_SelfTestSplitScreen)->Unit(benchmark::kMicrosecond);

void BM_SelfTestFlat(benchmark::State& state) {
    Screen screen(StrabismusSelfTestScenes::kFlat);
    for (auto _ : state) screen.Frame();
    state.counters["runs"] = screen.runs;
}
BENCHMARK(BM_SelfTestFlat)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_components);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

// What a step changes: the picture on the timer, the lit point, the panels.
struct Census {
    const void* Timer = nullptr;
    bool TimerOn = false;
    int Lit = -1;
    bool Choice = false;
    // Voices played (the record stays below its cap over the window, which starts it empty).
    size_t Voices = 0;
    friend bool operator==(const Census&, const Census&) = default;
};

Census Count() {
    SSGameManagerBase& m = Screen::Manager();
    Census c;
    c.Choice = m.PanelLevelTest->ActiveInHierarchy();
    c.Voices = Engine::NullAudioBackend::Default().Records().size();
    if (auto* vr = dynamic_cast<SSGameManagerVR*>(&m)) {
        c.Timer = vr->TimerRenderer->Sprite().get();
        c.TimerOn = vr->TimerRenderer->Enabled();
        for (size_t k = 0; k < vr->LevelToggles.size(); ++k) {
            if (vr->LevelToggles[k]->Sprite() == vr->Xuanzhong) c.Lit = static_cast<int>(k);
        }
    } else if (auto* flat = dynamic_cast<SSGameManager*>(&m)) {
        for (size_t k = 0; k < flat->LevelToggles.size(); ++k) {
            if (flat->LevelToggles[k]->IsOn()) c.Lit = static_cast<int>(k);
        }
    }
    return c;
}

void ReportAllocations(const char* scene) {
    Screen screen(scene);
    // Starts the window with every voice record in it from this screen.
    Engine::NullAudioBackend::Default().Clear();
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, [] { return Count(); }, 2);
    std::printf("%s, %d runs: ", scene, screen.runs);
    tally.Print("a step: voice, picture, lit point or panel");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_SelfTestSplitScreen", "BM_BaselineBareUpdates",
                                           "split-screen self-test", g_components))
        return 1;
    ReportAllocations(StrabismusSelfTestScenes::kSplitScreen);
    ReportAllocations(StrabismusSelfTestScenes::kFlat);
    return 0;
}
