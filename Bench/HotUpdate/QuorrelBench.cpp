// The curved-path game, headless: a run in play, one frame per iteration, against the same number of bare component
// updates in the same run, on a seeded course. An autopilot keeps the ball in the lane of the next ball of its colour
// (or away from a swinging ball of another colour) by placing its body there, so runs last: the frames measured are the
// ball driven down the track, pieces laid ahead again behind it, rows, gates and coins spawned, balls collected, the
// bend drifting and the panels. The visibility pass the app runs with its renderer is installed, since the track
// recycles on it.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which the game spawned, collected, created or removed something, passed a gate or played a sound (and
// the two after) and frames in which it only moved things; the autopilot is left out of the count. The visibility pass
// alone, with one camera and one mesh, is counted too: it is the floor the engine sets under every frame of a scene
// that hears visibility.
#include "Bench/Support/CountingAllocator.h"
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "Scripts/Config/GameStatic.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 20.0;
constexpr int kWindowFrames = 3600;
// How far ahead the autopilot looks for the next ball, in units (a third of a second at the top speed).
constexpr float kLookAhead = 100.0f;
constexpr float kLanes[] = {-24.0f, -12.0f, 0.0f, 12.0f, 19.0f};
constexpr uint64_t kSeed = 2028;

int g_updatedComponents = 0;

struct Run {
    Engine::Runtime runtime;
    int restarts = 0;

    Run() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        Engine::PhysicsSystem3D::Install(runtime);
        Engine::RenderSystem::Install(runtime);
        RegisterQuorrelScenes();
        // Every reload goes straight into play.
        GameStatic::IsGameMain = false;
        // Each run lays the same track and starts as the process's first: the game turns the world's gravity (a
        // setting of the whole process) to the track at its first landing, and the timed runs left it turned.
        Engine::Random::Seed(kSeed);
        Engine::Physics::SetGravity(Engine::Physics::kDefaultGravity);
        runtime.LoadSceneNow(QuorrelScenes::kGame);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Run() {
        Engine::RenderSystem::Uninstall(runtime);
        Engine::PhysicsSystem3D::Uninstall(runtime);
    }

    static Quorrel_GameManager* Game() { return Quorrel_GameManager::Instance.Get(); }
    static Quorrel_PlayerController* Track() { return Quorrel_PlayerController::Current(); }
    static Quorrel_PlayerBallController* Ball() {
        const Quorrel_PlayerController* track = Track();
        Engine::GameObject* ball = track ? track->playerBall.Get() : nullptr;
        return ball ? ball->GetComponent<Quorrel_PlayerBallController>() : nullptr;
    }

    // The autopilot and the restart button: the bench's own driver, outside the count.
    void Drive() {
        Steer();
        const Quorrel_GameManager* game = Game();
        if (game && game->GameState() == Quorrel_GameState::GameOver && !Quorrel_GameManager::isRestart) {
            ++restarts;
            Game()->RestartGame(0.0f);
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    // The lane of the nearest ball ahead when it has the ball's colour, else the lane farthest from it.
    static void Steer() {
        Quorrel_PlayerBallController* ball = Ball();
        const Quorrel_ObjectPooling* pool = Quorrel_ObjectPooling::SharedInstance.Get();
        if (!ball || !ball->isCollision || ball->die || !pool) return;
        Engine::Rigidbody* body = ball->rigiBody.Get();
        const Engine::Vector3 at = body->Position();
        const Engine::GameObject* next = nullptr;
        bool mine = false;
        for (const auto& h : pool->pooledObjects) {
            const Engine::GameObject* b = h.Get();
            if (!b || !b->ActiveInHierarchy()) continue;
            const float ahead = b->GetTransform()->Position().z - at.z;
            if (ahead <= 0.0f || ahead > kLookAhead) continue;
            const bool own = b->Name().find(ball->GetGameObject()->Name()) != std::string::npos;
            const float nextAhead = next ? next->GetTransform()->Position().z - at.z : kLookAhead;
            // In a row, the ball of its colour decides.
            if (!next || ahead < nextAhead - 1.0f || (std::abs(ahead - nextAhead) <= 1.0f && own)) {
                next = b;
                mine = own;
            }
        }
        if (!next) return;
        const float x = next->GetTransform()->Position().x;
        float target = x;
        if (!mine) {
            for (const float lane : kLanes) {
                if (std::abs(lane - x) > std::abs(target - x)) target = lane;
            }
        }
        body->SetPosition({target, at.y, at.z});
    }

    struct Census {
        size_t Balls;
        int Spawns, Score, Coins, Objects;
        Quorrel_GameState State;
        float Speed;                // a gate speeds the ball up
        Engine::VoiceId LastSound;  // every collection, coin and gate plays one
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        const Quorrel_ObjectPooling* pool = Quorrel_ObjectPooling::SharedInstance.Get();
        size_t balls = 0;
        if (pool) {
            for (const auto& h : pool->pooledObjects) balls += h.Get() && h.Get()->ActiveInHierarchy();
        }
        const Quorrel_PlayerController* track = Track();
        const Quorrel_ScoreManager* score = Quorrel_ScoreManager::Instance.Get();
        const Quorrel_CoinManager* coins = Quorrel_CoinManager::Instance.Get();
        const Quorrel_GameManager* game = Game();
        const Quorrel_PlayerBallController* ball = Ball();
        const auto& sounds = Engine::NullAudioBackend::Default().Records();
        return {balls,
                track ? track->score + 100 * track->randomScore : -1,
                score ? score->Score : -1,
                coins ? coins->Coins() : -1,
                static_cast<int>(Engine::ObjectRegistry::LiveCount()),
                game ? game->GameState() : Quorrel_GameState::Prepare,
                ball ? ball->speed : 0.0f,
                sounds.empty() ? 0 : sounds.back().id};
    }

    static int UpdatedComponents() {
        int n = 0;
        for (auto* c : Engine::FindObjectsOfType<Quorrel_BallController>()) n += c->IsActiveAndEnabled();
        // The ball, the UI manager, the carousel, the camera and the coins' routines' owners are few beside the balls.
        return n + 4;
    }
};

void BM_QuorrelRun(benchmark::State& state) {
    Run run;
    for (auto _ : state) run.Frame();
    g_updatedComponents = Run::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = run.restarts;
}
BENCHMARK(BM_QuorrelRun)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportVisibilityFloor() {
    Engine::Runtime runtime;
    Engine::RenderSystem::Install(runtime);
    Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    Engine::GameObject* cube = Engine::GameObject::Create("Cube");
    cube->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    cube->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Box());
    cube->AddComponent<Engine::MeshRenderer>();
    for (int i = 0; i < 10; ++i) runtime.Step(kFrame);
    const long before = BenchSupport::AllocationCount();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) runtime.Step(kFrame);
    std::printf("the visibility pass alone (one camera, one mesh): %.1f allocations per frame\n",
                static_cast<double>(BenchSupport::AllocationCount() - before) / kFrames);
    Engine::RenderSystem::Uninstall(runtime);
}

void ReportAllocations() {
    Run run;
    const int restarts = run.restarts;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { run.Drive(); }, [&] { run.runtime.Step(kFrame); }, &Run::Count);
    std::printf("score at the end of the window: %d, restarts in it: %d\n", Quorrel_ScoreManager::Instance.Get()->Score,
                run.restarts - restarts);
    tally.Print("spawn, collection, gate, coin, popup, sound, restart");
    ReportVisibilityFloor();
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_QuorrelRun", "BM_BaselineBareUpdates", "curved-path",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
