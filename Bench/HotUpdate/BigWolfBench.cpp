// Big wolf, headless: the pig in the house with three wolves closing in and the cannon firing, one frame per
// iteration, against the same number of bare component updates in the same run. An autopilot turns the stick towards
// the nearest wolf and fires (as the button would) once the barrel points at it, so wolves are shot and replaced all
// along; the bench holds the clock up and starts the score high, so a wolf held at the guard zone never ends the game.
//
// Allocations are counted with a global operator new hook over a window of frames, split into frames in which a
// wolf or bullet was made, a wolf shot or held or a bullet hidden or gone (and the two after) and frames in which the
// wolves, the bullets and the barrel only moved.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfBulletPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSafeHouse.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfScenes.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfVirtualJoystick.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfWolfPlay.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Fire when the barrel is this near the wolf's bearing, degrees.
constexpr float kAimedWithin = 4.0f;

struct BigWolf : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 8;

    static void Open(Engine::Runtime& runtime) {
        RegisterBigWolfScenes();
        runtime.LoadSceneNow(BigWolfScenes::kMain);
    }
    // Play, and the pig set down in the house.
    void Begin(Engine::Runtime&) {
        Game().GameStart();
        Game().Score = 1000;
        Game().SheepPlay.Get()->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    }

    static BigWolfGameManager& Game() { return *BigWolfGameManager::Instance.Get(); }
    static BigWolfSafeHouse& House() { return *Game().House.Get(); }

    void Prepare(Engine::Runtime&) {
        BigWolfGameManager& g = Game();
        g.RemainingTime = 30.0f;
        BigWolfSafeHouse& house = House();
        BigWolfVirtualJoystick* stick = house.virtualJoystick.Get();
        if (!house.inSafeHouse || !stick) return;
        const Engine::Vector3 from = house.Cannon.Get()->Position();
        const BigWolfWolfPlay* nearest = nullptr;
        float best = 1e9f;
        for (const auto& h : g.WolfList) {
            const BigWolfWolfPlay* w = h.Get();
            if (!w) continue;
            const float d = (w->GetTransform()->Position() - from).Magnitude();
            if (d < best) best = d, nearest = w;
        }
        if (!nearest) return stick->SetInputVector({});
        const Engine::Vector3 to = nearest->GetTransform()->Position() - from;
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        stick->SetInputVector({to.x / length, to.y / length});
        const float bearing = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float>;
        if (std::abs(std::remainder(bearing - house.currentAngle, 360.0f)) < kAimedWithin) house.FireBullet();
    }

    struct Census {
        int Score;
        size_t Wolves;
        size_t Bullets;
        size_t BulletObjects;  // a bullet hidden by its hit goes at the end of its glide
        int Held;
        uint64_t NewestWolf;  // a wolf made in the frame another went leaves the count as it was
        uint64_t NewestBullet;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        int held = 0;
        for (const auto& h : Game().WolfList) held += h.Get() && h.Get()->IsHeld();
        size_t bullets = 0;
        for (const BigWolfBulletPlay* b : Engine::FindObjectsOfType<BigWolfBulletPlay>())
            bullets += b->GetGameObject()->ActiveInHierarchy();
        return {Game().Score,
                Game().WolfList.size(),
                bullets,
                Engine::FindObjectsOfType<BigWolfBulletPlay>(true).size(),
                held,
                BenchSupport::NewestOf<BigWolfWolfPlay>(),
                BenchSupport::NewestOf<BigWolfBulletPlay>()};
    }

    int UpdatedComponents() const {
        int n = 2;  // the manager and the house
        n += int(Game().WolfList.size());
        for (const BigWolfBulletPlay* b : Engine::FindObjectsOfType<BigWolfBulletPlay>()) n += b->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().Score - 1000; }
    void PrintWindow() const { std::printf("wolves shot or held, net, over the window: %d\n", Game().Score - 1000); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<BigWolf>(argc, argv, "BM_BigWolfScreen", "big wolf",
                                                "wolf or bullet made, wolf shot or held, bullet hidden or gone");
}
