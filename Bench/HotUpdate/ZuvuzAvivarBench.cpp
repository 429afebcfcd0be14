// A full tap-to-fly screen, headless: the red/green game scene in play, one frame per iteration, against the same
// number of bare component updates in the same run. An autopilot taps whenever the flyer sinks below the gap of the
// next obstacle (or the middle of the view when none is near), so it flies through pipe after pipe; a crash is
// restarted by the restart button's reload. The frames measured are the flyer under gravity, the obstacles and
// scenery travelling, the flap animation and the spawn timer; the autopilot runs before each frame, off the clock.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which something was spawned, removed, collected,
// tapped, touched or reloaded or the game-over panel came (and the two after) and frames in which the game only moved
// things. The autopilot's own look at the screen is left out of the count.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudMovement.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudPlayerControl.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarScenes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

using Game = RorozaRarudGameManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr uint64_t kSeed = 2028;
constexpr double kWarmUpSeconds = 60.0;
constexpr int kWindowFrames = 3600;
// A field point in screen pixels, away from every button.
constexpr Engine::Vector2 kField{540.0f, 900.0f};

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    bool pressed = false;
    int restarts = 0;
    int taps = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterZuvuzAvivarScenes();
        // Each run plays the same course, whatever ran before it in the process.
        Engine::Random::Seed(kSeed);
        runtime.LoadSceneNow(ZuvuzAvivarScenes::kColouredGame);
        runtime.Step(kFrame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static Game* Manager() { return Engine::FindObjectOfType<Game>(); }
    static RorozaRarudPlayerControl* Flyer() { return Engine::FindObjectOfType<RorozaRarudPlayerControl>(); }

    // The height to hold: the middle of the gap of the nearest obstacle not yet passed, else the middle of the view.
    static float Target(float flyerX) {
        float target = 0.0f, nearest = 1e9f;
        for (const RorozaRarudMovement* m : Engine::FindObjectsOfType<RorozaRarudMovement>()) {
            if (!m->CompareTag("Finish")) continue;
            const Engine::Transform* top = m->GetTransform()->Find("PipeTop");
            const Engine::Transform* bottom = m->GetTransform()->Find("PipeBottom");
            const float x = m->GetTransform()->Position().x;
            if (!top || !bottom || x < flyerX - 0.8f || x >= nearest) continue;
            nearest = x;
            target = (top->Position().y + bottom->Position().y) / 2.0f;
        }
        return target;
    }

    void Drive() {
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectMouseButton(0, false, kField);
            pressed = false;
        }
        Game* manager = Manager();
        if (manager && Game::isOver && manager->imageOver.Get() && manager->imageOver->ActiveSelf()) {
            manager->RestartGame();
            ++restarts;
            return;
        }
        const RorozaRarudPlayerControl* flyer = Flyer();
        if (!flyer || Game::isOver || !flyer->rb.Get()) return;
        const Engine::Vector3 p = flyer->GetTransform()->Position();
        if (p.y < Target(p.x) - 0.5f && flyer->rb->Velocity().y < 0.0f) {
            input.InjectMouseButton(0, true, kField);
            pressed = true;
            ++taps;
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        size_t Movers;
        int Score;
        bool Over;
        bool Pressed;
        bool Panel;  // the game-over panel comes a moment after the crash
        // A crashed flyer falls on through what is below it, and each obstacle it enters starts another game-over
        // sequence.
        int Touching;
        const Game* Manager;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const RorozaRarudPlayerControl* flyer = Flyer();
        const Game* manager = Manager();
        const bool panel = manager && manager->imageOver.Get() && manager->imageOver->ActiveSelf();
        const auto* box = flyer ? flyer->GetComponent<Engine::Collider2D>() : nullptr;
        int touching = 0;
        if (box) {
            for (const Engine::Collider2D* other : Engine::FindObjectsOfType<Engine::Collider2D>())
                touching += other != box && box->IsTouching(*other);
        }
        return {Engine::FindObjectsOfType<RorozaRarudMovement>().size(),
                flyer ? flyer->moneyAmout : -1,
                Game::isOver,
                pressed,
                panel,
                touching,
                manager};
    }

    static int UpdatedComponents() {
        int n = 2;  // the manager and the flyer
        for (auto* c : Engine::FindObjectsOfType<RorozaRarudMovement>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_ZuvuzAvivarScreen(benchmark::State& state) {
    Screen screen;
    BenchSupport::TimeFrames(
        state, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); });
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_ZuvuzAvivarScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 8);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, [&] { return screen.Count(); });
    const RorozaRarudPlayerControl* flyer = Screen::Flyer();
    std::printf("in the window: %d taps, %d restarts, stars in this run %d\n", screen.taps, screen.restarts,
                flyer ? flyer->moneyAmout : 0);
    tally.Print("spawn, removal, star, tap, touch, panel or reload");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_ZuvuzAvivarScreen", "BM_BaselineBareUpdates", "tap-to-fly",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
