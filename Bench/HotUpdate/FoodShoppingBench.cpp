// A full food-shopping screen, headless: the red/blue scene in play, one frame per iteration, against the same number
// of bare component updates in the same run. Each run starts at the shortest spawn interval, where a long run ends up
// and the most objects fall at once. An autopilot holds the pointer over the lowest falling food, so the cart catches
// most of it; a run that ends (a bomb caught, the lives gone) is restarted by the restart button's reload. The frames
// measured are objects falling, the cart following the held pointer, spawns and the panels; the autopilot's own look
// at the screen is left out of the counted allocations.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which something was spawned, caught, missed or
// reloaded (and the two after) and frames in which the game only moved things.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodPlayerScript.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 60.0;
constexpr int kWindowFrames = 3600;
// The pointer's height, world units: between the shelf and the cart, mostly clear of falling objects.
constexpr float kPointerY = -1.2f;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int restarts = 0;
    Engine::Handle<FoodGameManager> sped;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterFoodShoppingScenes();
        runtime.LoadSceneNow(FoodShoppingScenes::kRedBlue);
        runtime.Step(kFrame);
        Game().ButtonStartGame();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static FoodGameManager& Game() { return *FoodGameManager::Instance.Get(); }

    // The lowest food still above the cart, else the middle.
    static float TargetX() {
        float x = 0.0f, lowest = 1e9f;
        for (const FoodObjectMove* object : Engine::FindObjectsOfType<FoodObjectMove>()) {
            const Engine::Vector3 p = object->GetTransform()->Position();
            if (!object->CompareTag(FoodGameManager::kFoodTag) || p.y < FoodPlayerScript::kY || p.y >= lowest) continue;
            lowest = p.y;
            x = p.x;
        }
        return x;
    }

    // The autopilot: restart a finished run, start a new one at the shortest interval, hold over the next food.
    void Drive() {
        FoodGameManager& game = Game();
        if (game.IsOver) {
            game.ButtonHome(true);
            ++restarts;
        } else if (sped.Get() != &game && game.IsStarted()) {
            game.speed = FoodGameManager::kMinSpeed;
            sped = Engine::Handle<FoodGameManager>(&game);
        }
        if (const Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Vector3 s = camera->WorldToScreenPoint({TargetX(), kPointerY, 0.0f});
            runtime.GetInput().InjectMouseButton(0, true, {s.x, s.y});
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    // A spawn and a removal in one frame leave the count as it was: the newest object tells them apart.
    struct Census {
        size_t Falling;
        uint64_t Newest;
        int Score;
        int Lives;
        bool Over;
        const FoodGameManager* Manager;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const auto falling = Engine::FindObjectsOfType<FoodObjectMove>();
        uint64_t newest = 0;
        for (const FoodObjectMove* object : falling) newest = std::max(newest, object->InstanceId());
        return {falling.size(),    newest,        FoodGameManager::score,
                Game().LostFood(), Game().IsOver, FoodGameManager::Instance.Get()};
    }

    static int UpdatedComponents() {
        int n = 2;  // the manager's scheduled spawn and the cart
        for (auto* c : Engine::FindObjectsOfType<FoodObjectMove>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_FoodShoppingScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_FoodShoppingScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    size_t mostFalling = 0;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames,
        [&] {
            mostFalling = std::max(mostFalling, Engine::FindObjectsOfType<FoodObjectMove>().size());
            screen.Drive();
        },
        [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("restarts in the window: %d, most objects falling at once: %zu\n", screen.restarts, mostFalling);
    tally.Print("spawn, catch, miss or reload");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_FoodShoppingScreen", "BM_BaselineBareUpdates",
                                           "food-shopping", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
