// The text-line game, headless: the endless arithmetic at difficulty 2 on its eight-tile row, one frame per iteration,
// against the same number of bare component updates in the same run. An autopilot drags a tile through the event
// system onto another tile half a second at a time, so most frames are a tile following the finger and every drop
// swaps two tiles and compares the row (a solved row deals the next equation).
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a drag began or ended, or an equation was
// dealt (and the two after), and frames in which a tile only followed the finger.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/Enlightenment/TextGames/TL_ChangeEquip.h"
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
constexpr int kWindowFrames = 3600;
constexpr int kDragFrames = 30;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int frame = 0;
    int from = 0;
    Engine::Vector2 start, end;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterTextGamesScenes();
        GameStatic::GameTrainDifficulty = 2;
        Engine::Prefs::SetInt(TL_GameManager::kSkinKey, 2);
        TL_GameManager::_isMain.Set(false);
        runtime.LoadSceneNow(TextGamesScenes::kTextLine);
        runtime.Step(kFrame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static TL_GameManager& Game() { return *TL_GameManager::Instance.Get(); }

    static Engine::Vector2 CentreOf(int slot) {
        const Engine::Transform* row = Game().GridObj.Get();
        const auto corners =
            Engine::RectTransformUtility::ScreenCorners(UiKit::RectOf(row->GetChild(slot)->GetGameObject()), nullptr);
        return (corners[0] + corners[2]) * 0.5f;
    }

    // The autopilot: a press on one shown tile, a straight move onto the next one, a release.
    void Prepare() {
        auto& input = runtime.GetInput();
        const int step = frame++ % kDragFrames;
        if (step == 0) {
            const int shown = int(Engine::Utf8::Length(Game().Item.name));
            from = (from + 1) % shown;
            start = CentreOf(from);
            end = CentreOf((from + 1) % shown);
            input.InjectMouseButton(0, true, start);
        } else if (step < kDragFrames - 1) {
            input.InjectMouseMove(start + (end - start) * (float(step) / (kDragFrames - 2)));
        } else {
            input.InjectMouseButton(0, false, end);
        }
    }

    void Frame() {
        Prepare();
        runtime.Step(kFrame);
    }

    struct Census {
        int Index;
        bool Change;
        bool Dragging;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        bool dragging = false;
        for (auto* tile : Engine::FindObjectsOfType<TL_ChangeEquip>()) dragging |= tile->IsDragged();
        return {Game().index, Game().IsChange, dragging};
    }

    // The manager's routine and the tiles' drag handlers; nothing of the game updates every frame by itself.
    static int UpdatedComponents() { return 1 + int(Engine::FindObjectsOfType<TL_ChangeEquip>().size()); }
};

void BM_TextLineScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["solved"] = Screen::Game().index;
}
BENCHMARK(BM_TextLineScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("equations solved in the window: %d\n", Screen::Game().index);
    tally.Print("drag began or ended, equation dealt");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_TextLineScreen", "BM_BaselineBareUpdates", "text line",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
