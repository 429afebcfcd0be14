// A full platform-jumper screen, headless: the five-look scene in play, one frame per iteration, against the same
// number of bare component updates in the same run. An autopilot plays it: standing on a platform, it presses only
// when its jump would rise through a gap of the row above and come down on a platform of that row, from where the
// rows are and how fast they slide (the jump itself worked out from the game's force, the player's mass and the
// world's gravity); when a side of the view or its platform's trailing end comes near with no such jump still to come
// in the ride left, it jumps at the best moment of that ride. A run that ends anyway is restarted by the restart
// button. The frames measured are the rows sliding, the player jumping and riding, the camera climbing and the score
// counter; the autopilot runs before each frame, off the clock.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a platform was made or removed, a press,
// a jump, a landing, a sound, a run's end or restart happened (and the two after) and frames in which the game only
// moved things. The autopilot's own look at the screen is left out of the count.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr uint64_t kSeed = 2028;
constexpr double kWarmUpSeconds = 30.0;
constexpr int kWindowFrames = 3600;
constexpr Engine::Vector2 kField{540.0f, 1200.0f};

int g_updatedComponents = 0;

// The player's box is 0.9 of its 0.6 sprite; a platform is one unit tall.
constexpr float kHalfPlayer = 0.27f;
constexpr float kHalfPlatform = 0.5f;
// Room kept between the player and a platform it rises past, and how far inside a platform's leading end the
// player's middle must come down.
constexpr float kClearance = 0.08f;
constexpr float kFront = 0.1f;
// How far ahead of its platform's trailing end the player's middle must come down (friction lets it drift back a
// little as it is carried on), and how close to that end or to a side of the view it may come before it jumps anyway.
constexpr float kDrift = 0.3f;
constexpr float kEdgeRoom = 0.3f;
// How far ahead (seconds of its ride) the player looks for a better jump once a side of the view is near.
constexpr float kLookAhead = 1.0f;

struct Platform {
    float x, y, halfWidth, speed;
    float XAt(float t) const { return x + speed * t; }
};

// How well a jump from rest at (px, py) would pass through `row` and land on it: the smaller of the room left beside
// the player as it rises through the row and the footing it would have where it comes down; negative when it would
// strike the row or miss it. A jump leaves the ground at `jumpSpeed` and slows by `gravity`; it starts `delay` from
// now.
float JumpMargin(float px, float py, const std::vector<Platform>& row, float jumpSpeed, float gravity, float delay) {
    constexpr float kNoWay = -1e9f;
    if (row.empty()) return kNoWay;
    const float top = row.front().y + kHalfPlatform;
    const float bottom = row.front().y - kHalfPlatform;
    const float rise = top + kHalfPlayer - py;  // to stand on the row
    const float disc = jumpSpeed * jumpSpeed - 2.0f * gravity * rise;
    if (disc <= 0.0f) return kNoWay;  // the row is out of reach
    auto risingAt = [&](float r) {
        return r <= 0.0f
                   ? 0.0f
                   : (jumpSpeed - std::sqrt(std::max(jumpSpeed * jumpSpeed - 2.0f * gravity * r, 0.0f))) / gravity;
    };
    // From the player's head reaching the row's underside until its feet clear the row's top, nothing of the row may
    // be beside it; when it comes down to the top, a platform must be under it.
    const float enter = delay + risingAt(bottom - kHalfPlayer - py);
    const float leave = delay + risingAt(rise);
    const float land = delay + (jumpSpeed + std::sqrt(disc)) / gravity;
    float room = 1e9f;
    for (const Platform& p : row) {
        for (float t = enter; t <= leave; t += 0.01f) {
            room = std::min(room, std::fabs(p.XAt(t) - px) - p.halfWidth - kHalfPlayer - kClearance);
        }
    }
    // The player must come down with its middle over the platform, and far enough ahead of the end that trails for
    // the way friction lets it drift back as it is carried on.
    float footing = kNoWay;
    for (const Platform& p : row) {
        const float ahead = (px - p.XAt(land)) * (p.speed < 0.0f ? -1.0f : 1.0f);  // from the middle, forwards
        footing = std::max(footing, std::min(p.halfWidth - kFront - ahead, ahead + p.halfWidth - kDrift));
    }
    return std::min(room, footing);
}

struct Screen {
    Engine::Runtime runtime;
    bool pressed = false;
    int restarts = 0;
    int presses = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterRedodedaVudoScenes();
        // Each run plays the same course, whatever ran before it in the process.
        Engine::Random::Seed(kSeed);
        runtime.LoadSceneNow(RedodedaVudoScenes::kLooks);
        runtime.Step(kFrame);
        Ui().StartGame();
        Ui().ShowGameplay();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static RainbowUIManager& Ui() { return *RainbowUIManager::Instance.Get(); }
    static RainbowGameManager& Game() { return *RainbowGameManager::Instance.Get(); }

    // The platforms of the lowest row above the player's feet.
    static std::vector<Platform> RowAbove(float feet) {
        std::vector<Platform> row;
        float rowY = 1e9f;
        for (const RainbowObstacle* o : Engine::FindObjectsOfType<RainbowObstacle>()) {
            const Engine::Vector3 at = o->GetTransform()->Position();
            if (at.y - kHalfPlatform < feet + 0.5f) continue;
            if (at.y < rowY - 0.1f) {
                row.clear();
                rowY = at.y;
            }
            if (std::fabs(at.y - rowY) <= 0.1f) row.push_back({at.x, at.y, o->width / 2.0f, o->obstacleSpeed});
        }
        return row;
    }

    bool WantsToJump() const {
        RainbowGameManager& game = Game();
        const Engine::Rigidbody2D* body = game.playerRigidbody2D.Get();
        const Engine::GameObject* player = game.player.Get();
        if (!body || !player || !player->ActiveInHierarchy()) return false;
        // The first press only starts the run (the start platform goes); the jump follows on the next frame.
        const bool standing = !game.started || (!game.inAir && std::fabs(body->Velocity().y) < 0.5f);
        if (!standing) return false;
        const Engine::Vector3 at = player->GetTransform()->Position();
        const float gravity = -Engine::Physics2D::Gravity().y * body->GravityScale();
        const float fixedStep = static_cast<float>(Engine::Clock::kFixedStepUs) * 1e-6f;
        const float jumpSpeed = RainbowGameManager::kJumpForce / body->Mass() * fixedStep;
        const float delay = game.started ? fixedStep : fixedStep + static_cast<float>(kFrame);
        const std::vector<Platform> row = RowAbove(at.y - kHalfPlayer);
        auto margin = [&](float x, float wait) { return JumpMargin(x, at.y, row, jumpSpeed, gravity, delay + wait); };
        if (margin(at.x, 0.0f) >= 0.0f) return true;
        // The start platform stays put: a run waits there for a good first jump.
        if (!game.started) return false;
        // Carried on by its platform, the player looks ahead over the ride left before a side of the view (or the
        // trailing end of the platform) comes too close: while a good jump is still to come it waits for it; when
        // none is, it jumps at the best moment there is.
        const std::optional<Platform> under = PlatformUnder(at);
        if (!under) return false;
        const float speed = under->speed;
        const float forward = speed < 0.0f ? -1.0f : 1.0f;
        const float trailing = under->x - forward * under->halfWidth;
        const bool slipping = (at.x + forward * kHalfPlayer - trailing) * forward < kEdgeRoom;
        const float deadline =
            slipping ? 0.0f : (game.screenSize.x - kEdgeRoom - at.x * forward) / std::max(std::fabs(speed), 0.1f);
        if (deadline > kLookAhead) return false;
        const float step = static_cast<float>(kFrame);
        float best = margin(at.x, 0.0f);
        for (float wait = step; wait <= deadline; wait += step) {
            const float m = margin(at.x + speed * wait, wait);
            if (m >= 0.0f || m > best) return false;
        }
        return true;
    }

    // The platform the player stands on at `at`, if any.
    static std::optional<Platform> PlatformUnder(Engine::Vector3 at) {
        const float feet = at.y - kHalfPlayer;
        for (const RainbowObstacle* o : Engine::FindObjectsOfType<RainbowObstacle>()) {
            const Engine::Vector3 p = o->GetTransform()->Position();
            const float half = o->width / 2.0f;
            if (std::fabs(p.y + kHalfPlatform - feet) > 0.1f || std::fabs(p.x - at.x) > half + kHalfPlayer) continue;
            return Platform{p.x, p.y, half, o->obstacleSpeed};
        }
        return std::nullopt;
    }

    void Drive() {
        if (Ui().gameState == RainbowGameState::GAMEOVER) {
            Game().RestartGame();
            ++restarts;
            if (pressed) runtime.GetInput().InjectMouseButton(0, false, kField);
            pressed = false;
        }
        const bool playing = Ui().gameState == RainbowGameState::PLAYING;
        // A press is held until the jump is made (the run's first press starts it, and the jump comes a frame later).
        const bool press = playing && ((pressed && !Game().inAir) || WantsToJump());
        if (press != pressed) runtime.GetInput().InjectMouseButton(0, press, kField);
        presses += press && !pressed;
        pressed = press;
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        size_t Platforms;
        int Lines;
        bool InAir;
        bool Started;
        bool Pressed;
        bool Touching;  // standing on or brushing a platform
        RainbowGameState State;
        const void* Last;
        // A jump and its landing can fall in one frame, leaving InAir as it was: the jump's sound still shows it.
        Engine::VoiceId LastSound;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const auto& sounds = Engine::NullAudioBackend::Default().Records();
        const Engine::GameObject* player = Game().player.Get();
        const auto* box = player ? player->GetComponent<Engine::Collider2D>() : nullptr;
        return {Engine::FindObjectsOfType<RainbowObstacle>().size(),
                Game().lineNumber,
                Game().inAir,
                Game().started,
                pressed,
                box && box->IsTouchingLayers(),
                Ui().gameState,
                Game().lastObstacle.Get(),
                sounds.empty() ? 0 : sounds.back().id};
    }

    static int UpdatedComponents() {
        int n = 4;  // the three managers and the camera
        for (auto* c : Engine::FindObjectsOfType<RainbowObstacle>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_RedodedaVudoScreen(benchmark::State& state) {
    Screen screen;
    BenchSupport::TimeFrames(
        state, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); });
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_RedodedaVudoScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 12);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const int restartsBefore = screen.restarts, pressesBefore = screen.presses;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, [&] { return screen.Count(); });
    std::printf("in the window: %d restarts, %d presses, %d rows made in this run, score %.1f\n",
                screen.restarts - restartsBefore, screen.presses - pressesBefore, Screen::Game().lineNumber,
                RainbowScoreManager::Instance.Get()->currentScore);
    tally.Print("platform made or removed, press, jump, landing, sound, end or restart");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_RedodedaVudoScreen", "BM_BaselineBareUpdates",
                                           "platform-jumper", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
