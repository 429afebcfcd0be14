// One frame of ball evasion, headless, with the corridor full (60 wall pairs), against a frame of the same number of
// bare component updates in the same run; and the heap allocations of steady-state frames, counted by a global
// operator new hook.
//
// The run is played by an autopilot that keeps the ball on the corridor's centre line, as a child would with taps
// (it sets the direction the taps would), so the frames measured are frames of a live run: ball, camera, score,
// level timer, trigger contacts of 120 walls, the refresh routine's ticks.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Corvath::BallEvasionGameManager;
using Corvath::GameState;
using Engine::Vector2;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kInvRoot2 = 0.70710678f;

Vector2 Direction(bool isLeft) {
    return isLeft ? Vector2{kInvRoot2, kInvRoot2} : Vector2{-kInvRoot2, kInvRoot2};
}

Vector2 Midpoint(const BallEvasionGameManager::WallPair& pair) {
    return (pair.first.position + pair.second.position) * 0.5f;
}

// Follows the centre line of the segment the ball is in; a segment ends where its centre line meets the next one's.
void Steer(BallEvasionGameManager& game) {
    const auto& pairs = game.Pairs();
    const Engine::Vector3 at3 = game.Player()->GetTransform()->Position();
    const Vector2 ball{at3.x, at3.y};
    size_t k = 0;
    while (k + 1 < pairs.size()) {
        const Vector2 m = Midpoint(pairs[k]);
        const Vector2 d = Direction(pairs[k].first.isLeft);
        const Vector2 corner = m + d * Vector2::Dot(Midpoint(pairs[k + 1]) - m, d);
        if (ball.y < corner.y) break;
        ++k;
    }
    const bool isLeft = pairs[k].first.isLeft;
    const Vector2 m = Midpoint(pairs[k]);
    // Normal pointing to the side the other direction moves towards.
    const Vector2 n = isLeft ? Vector2{kInvRoot2, -kInvRoot2} : Vector2{kInvRoot2, kInvRoot2};
    const float off = Vector2::Dot(ball - m, n);
    game.isLeftMove = isLeft ? off <= 1.0f : off < -1.0f;
}

// A runtime with the plain scene loaded, the corridor grown to 60 pairs and a run going on.
class Game {
public:
    Game() {
        Engine::Screen::SetSize(1080, 1920);
        Engine::PhysicsSystem2D::Install(_rt);
        RegisterBallEvasionScenes();
        _rt.LoadSceneNow(Corvath::BallEvasionScenes::kPlain);
        _rt.Step(kFrame);
        Manager().ChangeGameState(GameState::WaitToStart);
        for (int i = 0; i < 60 * 16; ++i) _rt.Step(kFrame);
        Manager().Play();
        for (int i = 0; i < 120; ++i) Frame();  // past the first pair removals
    }
    ~Game() { Engine::PhysicsSystem2D::Uninstall(_rt); }

    static BallEvasionGameManager& Manager() { return *BallEvasionGameManager::Instance.Get(); }

    // One frame of play; a run that ended starts again (counted, since it is not steady state).
    void Frame() {
        BallEvasionGameManager& game = Manager();
        if (game.gameState() != GameState::Playing) {
            ++Restarts;
            game.Reset(GameState::Playing);
        }
        Steer(game);
        _rt.Step(kFrame);
    }

    size_t Components() const {
        size_t n = 0;
        for (const auto& go : _rt.Objects()) {
            if (go && go->ActiveInHierarchy()) n += go->Components().size() + 1;  // with its transform
        }
        return n;
    }

    long Restarts = 0;

private:
    Engine::Runtime _rt;
};

int g_components = 0;

void BallEvasionFrame(benchmark::State& state) {
    Game game;
    g_components = static_cast<int>(game.Components());
    const size_t pairs = Game::Manager().Pairs().size();
    const long before = BenchSupport::AllocationCount();
    for (auto _ : state) game.Frame();
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["components"] = static_cast<double>(g_components);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::AllocationCount() - before),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["restarts"] = static_cast<double>(game.Restarts);
}
BENCHMARK(BallEvasionFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: a frame of the runtime with as many components as the ball evasion scene holds, each a bare update.
void BareComponentUpdates(benchmark::State& state) {
    if (g_components == 0) g_components = static_cast<int>(Game().Components());
    BenchSupport::BareUpdatesFloor(state, g_components);
}
BENCHMARK(BareComponentUpdates)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Steady-state frames one by one, and which of them allocate. The refresh routine places a pair (two walls, perhaps a
// coin) or removes one every half second, and the walls it placed get their physics bodies at the next fixed step
// (at 60 fps that can be two frames later); a coin the ball picks up writes the coins owned, and its contact ends a
// step later. Every other frame should allocate nothing.
void ReportAllocations() {
    Game game;
    constexpr int kFrames = 60 * 60;
    long total = 0;
    long corridorFrames = 0;
    long corridorAllocations = 0;
    long coinFrames = 0;
    long coinAllocations = 0;
    long otherFrames = 0;
    long otherAllocations = 0;
    int sinceCorridor = 100;
    int sinceCoin = 100;
    float coins = Engine::Prefs::GetFloat("BallEvasionDropsCollected", 0.0f);
    for (int i = 0; i < kFrames; ++i) {
        const auto& pairs = Game::Manager().Pairs();
        const Engine::GameObject* oldestBefore = pairs.front().first.baseGunInfo.gunTemplate.Get();
        const size_t pairsBefore = pairs.size();
        const long before = BenchSupport::AllocationCount();
        game.Frame();
        const long n = BenchSupport::AllocationCount() - before;
        total += n;
        const bool corridorChanged =
            pairs.size() != pairsBefore || pairs.front().first.baseGunInfo.gunTemplate.Get() != oldestBefore;
        sinceCorridor = corridorChanged ? 0 : sinceCorridor + 1;
        const float coinsNow = Engine::Prefs::GetFloat("BallEvasionDropsCollected", 0.0f);
        sinceCoin = coinsNow != coins ? 0 : sinceCoin + 1;
        coins = coinsNow;
        if (sinceCorridor <= 2) {
            ++corridorFrames;
            corridorAllocations += n;
        } else if (sinceCoin <= 2) {
            ++coinFrames;
            coinAllocations += n;
        } else {
            ++otherFrames;
            otherAllocations += n;
        }
    }
    std::printf(
        "allocations over %d steady frames (one minute at 60 fps): %ld in all; %ld in the %ld frames of "
        "corridor work (a pair placed or removed, and the next two frames); %ld in the %ld frames of coin "
        "pick-ups (and the next two); %ld in the other %ld frames; run restarts: %ld\n",
        kFrames, total, corridorAllocations, corridorFrames, coinAllocations, coinFrames, otherAllocations, otherFrames,
        game.Restarts);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
    // The corridor holds 60 wall pairs; a game frame should stay well under 1000 us.
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BallEvasionFrame", "BareComponentUpdates", "ball evasion",
                                           g_components))
        return 1;
    ReportAllocations();
    return 0;
}
