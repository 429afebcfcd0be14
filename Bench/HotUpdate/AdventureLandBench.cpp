// Adventure land, headless: a game in play with about eight items sliding in at once (one every 1 to 3 s, each some
// 17 s across), one frame per iteration, against the same number of bare component updates in the same run. An
// autopilot swipes up just before a bomb comes low or a tone comes high, so the character jumps the bombs and
// catches the tones; it stands for the rest. A lost game is played again from its reload.
//
// Allocations are counted over a window of frames, split into frames in which an item was made, met or gone, the
// finger pressed, a jump or a knock-back began or a sound started (and the two after), and frames in which items only
// slid and the character only rose or fell.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALItem.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"
#include "HotUpdate/Enlightenment/AdventureLand/AdventureLandScenes.h"
#include "Scripts/Config/GameStatic.h"

#include <cstdio>

namespace {

constexpr int kFinger = 0;
constexpr Engine::Vector2 kField{540.0f, 1100.0f};
// How far ahead of the character an item is when the swipe ends: the jump is highest over it 0.3 s later.
constexpr float kJumpAhead = 63.0f;
constexpr float kJumpWindow = 3.5f;  // a frame's slide at 200 units a second

struct Land : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 30.0;
    static constexpr int kFloorComponents = 10;
    bool pressed = false;
    int presses = 0;
    int lost = 0;

    static void Open(Engine::Runtime& runtime) {
        Engine::PhysicsSystem2D::Install(runtime);
        RegisterAdventureLandScenes();
        GameStatic::IsGameMain = false;  // straight onto the guidance panel, here and at every reload
        runtime.LoadSceneNow(AdventureLandScenes::kMain);
    }

    static ALGameManager& Game() { return *ALGameManager::Instance.Get(); }

    // The autopilot: a press, and a frame later its release 200 pixels higher, when an item to jump for is just
    // ahead.
    void Prepare(Engine::Runtime& runtime) {
        ALGameManager& g = Game();
        if (!g.isGameActive) {
            ++lost;
            g.HomeBtnOnClick(false);
            return;
        }
        if (!g.isPlaying) {
            g.StartGame();
            return;
        }
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectTouch(kFinger, Engine::TouchPhase::Ended, kField + Engine::Vector2{0.0f, 200.0f});
            pressed = false;
            return;
        }
        const ALPlayerController* hero = g.alPlayer.Get();
        if (!hero || hero->isJumping) return;
        const float heroX = hero->GetTransform()->LocalPosition().x;
        for (const auto& h : g.activeItems) {
            const Engine::GameObject* go = h.Get();
            if (!go || go->IsDestroyPending()) continue;
            const auto* item = go->GetComponent<ALItem>();
            const bool low = item->GetTransform()->Position().y < hero->GetTransform()->Position().y;
            const bool bomb = item->itemType == ALItem::ItemType::Bomb;
            const float ahead = item->GetTransform()->LocalPosition().x - heroX;
            if (low == bomb && ahead <= kJumpAhead + kJumpWindow && ahead > kJumpAhead) {
                input.InjectTouch(kFinger, Engine::TouchPhase::Began, kField);
                pressed = true;
                ++presses;
                return;
            }
        }
    }

    struct Census {
        int Score;
        int Lives;
        bool Jumping;
        bool Active;
        size_t Items;
        int Presses;
        Engine::VoiceId LastSound;  // a tone sounds half a second after its catch
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const ALGameManager& g = Game();
        const ALPlayerController* hero = g.alPlayer.Get();
        const auto& sounds = Engine::NullAudioBackend::Default().Records();
        return {g.score,
                hero ? hero->currentHealth : 0,
                hero && hero->isJumping,
                g.isGameActive,
                Engine::FindObjectsOfType<ALItem>().size(),
                presses,
                sounds.empty() ? Engine::VoiceId{} : sounds.back().id};
    }

    int UpdatedComponents() const {
        int n = 3;  // the manager, the character and its animator
        for (auto* c : Engine::FindObjectsOfType<ALItem>()) n += c->IsActiveAndEnabled();
        return n;
    }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().score; }
    void PrintWindow() const {
        const ALPlayerController* hero = Game().alPlayer.Get();
        std::printf("after the window: score %d, lives %d, items %zu, games lost %d\n", Game().score,
                    hero ? hero->currentHealth : 0, Count().Items, lost);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<Land>(
        argc, argv, "BM_AdventureLandScreen", "adventure land",
        "item made, met or gone, a press, a jump or knock-back begun, a sound started");
}
