// The text-select game, headless: the endless arithmetic at difficulty 2 (eight tiles, two of them hidden, four
// options), one frame per iteration, against the same number of bare component updates in the same run. An autopilot
// taps the right option through the event system every second (a mouse press and release, then the pointer off the UI),
// so the frames measured are the screen standing with answers open, a right answer revealing the characters and the
// next equation dealt.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which an option was tapped or an equation dealt
// (and the two after) and frames in which the screen only stood.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/RectTransformUtility.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/Enlightenment/TextGames/TS_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TS_Item.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"

#include <cstdio>

namespace {

constexpr int kTapEveryFrames = 60;
// A point with nothing of the screen's UI under it.
constexpr Engine::Vector2 kAway{540.0f, 10.0f};

struct TextSelect : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    int frame = 0;
    bool pressed = false;
    bool rest = false;
    Engine::Vector2 at;

    static void Open(Engine::Runtime& runtime) {
        RegisterTextGamesScenes();
        GameStatic::GameTrainDifficulty = 2;
        Engine::Prefs::SetInt(TS_GameManager::kSkinKey, 2);
        TS_GameManager::_isMain.Set(false);
        runtime.LoadSceneNow(TextGamesScenes::kTextSelect);
    }

    static TS_GameManager& Game() { return *TS_GameManager::Instance.Get(); }

    // The centre of the right option on the screen.
    static Engine::Vector2 RightOption() {
        const Engine::Transform* options = Game().GridObjs[1].Get();
        for (int i = 0; i < options->ChildCount(); ++i) {
            Engine::GameObject* option = options->GetChild(i)->GetGameObject();
            if (!option->GetComponent<TS_Item>()->IsAsner) continue;
            const auto corners = Engine::RectTransformUtility::ScreenCorners(UiKit::RectOf(option), nullptr);
            return (corners[0] + corners[2]) * 0.5f;
        }
        return {};
    }

    // The autopilot: a tap (down one frame, up the next) on the right option once a second.
    void Prepare(Engine::Runtime& runtime) {
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectMouseButton(0, false, at);
            pressed = false;
        } else if (rest) {
            // The finger leaves the screen: nothing stays under the pointer between taps.
            input.InjectMouseMove(kAway);
            rest = false;
        } else if (++frame % kTapEveryFrames == 0 && Game().IsOnCilk) {
            at = RightOption();
            input.InjectMouseButton(0, true, at);
            pressed = true;
            rest = true;
        }
    }

    struct Census {
        int Index;
        bool Open;
        bool Pressed;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const { return {Game().index, Game().IsOnCilk, pressed}; }

    int UpdatedComponents() const { return 1 + int(Engine::FindObjectsOfType<TS_Item>().size()); }
    void Counters(benchmark::State& state) const { state.counters["answered"] = Game().index; }
    void PrintWindow() const { std::printf("equations answered in the window: %d\n", Game().index); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<TextSelect>(argc, argv, "BM_TextSelectScreen", "text select",
                                                   "option tapped, equation dealt");
}
