// The picture book, headless: a story listened to over the raster layer, its narration from the audio cache (as a
// story heard before), its page's events firing as the narration passes them, one frame per iteration, against the
// same number of bare component updates in the same run. The story's pause waits for nobody: the bench goes on at
// once.
//
// Allocations are counted over a window of frames, split into the frames of an event (a picture shown or hidden,
// the narration paused or started again) and those that only moved the raster and the narration.
#include "Bench/Support/GameFrameBench.h"
#include "Bench/Support/PictureBundles.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookCtr.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookSceneBuilder.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 1200;
// Long enough that the window never reaches its end.
constexpr float kNarrationSeconds = 600.0f;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterPictureBookScenes();
        BenchSupport::RegisterSlidingRaster();
        GameStatic::IsGameMain = false;
        const std::string story = PictureBookSceneBuilder::Stories().front();
        AudioDataManager::GetInstance().AddAudio(PictureBookCtr::NarrationUrl(story),
                                                 Engine::AudioClip::CreateSilent(story, kNarrationSeconds));
        runtime.LoadSceneNow(PictureBookScenes::kBook);
        runtime.Step(kFrame);
        book = Engine::FindObjectsOfType<PictureBookCtr>().front();
        book->LoadChooseAudioCilp(Engine::GameObject::Find("UICanvas/ChoosePanel/" + story));
    }

    void Frame() {
        runtime.Step(kFrame);
        book->AudioUnPause();
    }

    PictureBookCtr* book = nullptr;
};

struct Census {
    size_t Pending;
    size_t Voices;
    friend bool operator==(const Census&, const Census&) = default;
};

Census Count(const PictureBookCtr& book) {
    return {book.PendingTimes().size(), Engine::NullAudioBackend::Default().VoiceCount()};
}

// The book and the raster layer's mover.
const int g_components = 2;

void BM_PictureBookListening(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_PictureBookListening)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_components);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, [&] { return Count(*screen.book); }, 2);
    tally.Print("an event: a picture shown or hidden, the narration paused or going on");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_PictureBookListening", "BM_BaselineBareUpdates",
                                           "picture book", g_components))
        return 1;
    ReportAllocations();
    return 0;
}
