// The relaxation player, headless: a course's audio playing with the slider and its time text following it over the
// raster layer, one frame per iteration, against the same number of bare component updates in the same run. The clip
// comes from the audio cache (no server headless), so the frames measured are the player's own; the video, which
// would pause the audio, has no file here.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the time text changed (once a second) and
// frames in which the slider only followed the audio.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainScenes.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainView.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/View/Raster/RasterManager.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 5.0;
constexpr int kWindowFrames = 3600;
// Longer than any run of the bench, so the audio never ends while it is measured.
constexpr float kClipSeconds = 24.0f * 3600.0f;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Exception);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterRelaxationTrainScenes();
        AudioDataManager::GetInstance().AddAudio(RelaxationTrainView::AudioUrl(RelaxationTrainView::DefaultName),
                                                 Engine::AudioClip::CreateSilent("米字操", kClipSeconds, 8000));
        runtime.LoadSceneNow(RelaxationTrainScenes::kRelaxationTrain);
        runtime.Step(kFrame);
        View().ToggleAudio->SetIsOn(true);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static RelaxationTrainView& View() { return *Engine::FindObjectsOfType<RelaxationTrainView>().front(); }

    void Frame() { runtime.Step(kFrame); }

    static std::string Count() { return View().TextTime->GetText(); }

    static int UpdatedComponents() {
        int n = 1;  // the view
        for (auto* c : Engine::FindObjectsOfType<TypeRunRaster>()) n += c->IsActiveAndEnabled();
        for (auto* c : Engine::FindObjectsOfType<RasterManager>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_RelaxationTrainScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["audio_s"] = Screen::View().AudioPlayer->AudioSource->Time();
}
BENCHMARK(BM_RelaxationTrainScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 3);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, &Screen::Count, 1);
    std::printf("audio playing: %s\n", Screen::View().AudioPlayer->AudioSource->IsPlaying() ? "yes" : "no");
    tally.Print("time text changed");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_RelaxationTrainScreen", "BM_BaselineBareUpdates",
                                           "relaxation player", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
