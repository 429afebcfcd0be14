// Vizezidi, headless: a game in play at the hardest level (the animal wandering and hopping, the piece carried
// after it, the countdown), one frame per iteration, against the same number of bare component updates in the same
// run. An autopilot presses the piece, carries it onto the animal over half a second and lets go there, then waits
// a second before the next press; the countdown is topped up so the game never ends.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which the
// piece was pressed or let go, a match was made or its clip's one-shot object went (and the two after) and frames in
// which things only moved.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Render/Camera.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiPlayer.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiScenes.h"
#include "Scripts/Config/GameStatic.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCarryFrames = 30;
constexpr int kRestFrames = 60;
constexpr int kHardest = 2;

struct Vizezidi : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 3;
    int frame = 0;
    Engine::Vector3 from;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem2D::Install(runtime);
        RegisterVizezidiScenes();
        runtime.LoadSceneNow(VizezidiScenes::kMain);
    }
    void Close(Engine::Runtime& runtime) { Engine::PhysicsSystem2D::Uninstall(runtime); }
    void Begin(Engine::Runtime&) { Game().ButtonStartGame(kHardest); }

    static VizezidiGameManager& Game() { return *VizezidiGameManager::Instance.Get(); }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The autopilot: press, carry onto the animal, let go, rest.
    void Prepare(Engine::Runtime& runtime) {
        VizezidiGameManager& g = Game();
        g.Timer = 300;
        Engine::InputState& input = runtime.GetInput();
        const Engine::Vector3 piece = g.vizezidiMove.Get()->GetTransform()->Position();
        const Engine::Vector3 animal = g.vizezidiPlayer.Get()->GetTransform()->Position();
        const int step = frame++ % (kCarryFrames + kRestFrames);
        if (step == 0) {
            from = piece;
            input.InjectMouseButton(0, true, ScreenOf(piece));
        } else if (step < kCarryFrames) {
            const float t = std::min(1.0f, float(step) / float(kCarryFrames - 1));
            input.InjectMouseMove(ScreenOf(from + (animal - from) * t));
        } else if (step == kCarryFrames) {
            input.InjectMouseButton(0, false, ScreenOf(piece));
        }
    }

    struct Census {
        int Score;
        bool Dragging;
        bool Armed;
        size_t Sounding;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Game()._score, Game().IsMouseInput, Game().IsCollision,
                Engine::FindObjectsOfType<Engine::AudioSource>().size()};
    }

    // The manager, the piece and the animal's hop.
    int UpdatedComponents() const { return 3; }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game()._score; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game()._score); }
};

}  // namespace

int main(int argc, char** argv) {
    GameStatic::GameTrainDifficulty = 0;
    return BenchSupport::RunGameScreen<Vizezidi>(argc, argv, "BM_VizezidiScreen", "vizezidi",
                                                 "piece pressed or let go, animal matched, match clip gone");
}
