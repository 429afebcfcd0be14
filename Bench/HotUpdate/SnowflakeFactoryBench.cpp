// The snowflake factory, headless: a game in play with a snowflake always being dragged (sixteen snowflakes, the
// centre's trigger, the clock), one frame per iteration, against the same number of bare component updates in the
// same run. An autopilot presses a target, carries it to the centre over a second and presses the next, so every
// deal is cleared and the next one dealt; the clock is topped up so the game never ends.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a
// snowflake was pressed, found or let go or a deal made (and the two after) and frames in which a snowflake only
// moved.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactoryScenes.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCarryFrames = 60;

struct Snowflakes : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 17;
    int carried = -1;
    Engine::Vector3 from;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem2D::Install(runtime);
        RegisterSnowflakeFactoryScenes();
        runtime.LoadSceneNow(SnowflakeFactoryScenes::kMain);
    }
    void Close(Engine::Runtime& runtime) { Engine::PhysicsSystem2D::Uninstall(runtime); }
    void Begin(Engine::Runtime&) { Game().InitGameItem(); }

    static SFGameManager& Game() { return *Engine::FindObjectOfType<SFGameManager>(); }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The autopilot: a press on the first target left, a straight carry to the centre, and once the drag has ended
    // there a release, in a frame of its own before the next press.
    void Prepare(Engine::Runtime& runtime) {
        SFGameManager& g = Game();
        g.RemainingTime = 60.0f;
        Engine::InputState& input = runtime.GetInput();
        if (carried >= 0 && !g.IsMouseInput) {
            input.InjectMouseButton(0, false, ScreenOf({0.0f, 0.0f, 0.0f}));
            carried = -1;
            return;
        }
        if (carried < 0) {
            const auto target = std::find_if(g.SFMoveItems.begin(), g.SFMoveItems.end(),
                                             [](const auto& h) { return h.Get()->IsRange; });
            if (target == g.SFMoveItems.end()) return;
            from = target->Get()->GetTransform()->Position();
            input.InjectMouseButton(0, true, ScreenOf(from));
            carried = 0;
            return;
        }
        ++carried;
        input.InjectMouseMove(ScreenOf(from * (1.0f - std::min(1.0f, float(carried) / float(kCarryFrames)))));
    }

    struct Census {
        int Score;
        bool Dragging;
        int Targets;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        int targets = 0;
        for (const auto& h : Game().SFMoveItems) targets += h.Get()->IsRange;
        return {Game().Score, Game().IsMouseInput, targets};
    }

    int UpdatedComponents() const {
        int n = 1;  // the manager
        for (const auto& h : Game().SFMoveItems) n += h.Get()->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().Score; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game().Score); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Snowflakes>(argc, argv, "BM_SnowflakeFactoryScreen", "snowflake factory",
                                                   "snowflake pressed, found or let go, deal made");
}
