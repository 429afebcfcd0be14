// The text-line game, headless: the endless arithmetic at difficulty 2 on its eight-tile row, one frame per iteration,
// against the same number of bare component updates in the same run. An autopilot drags a tile through the event
// system onto another tile half a second at a time, so most frames are a tile following the finger and every drop
// swaps two tiles and compares the row (a solved row deals the next equation).
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a drag began or ended, an equation was
// dealt or a swap's one-shot sound object went (and the two after), and frames in which a tile only followed the
// finger.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/Enlightenment/TextGames/TL_ChangeEquip.h"
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"

#include <cstdio>

namespace {

constexpr int kDragFrames = 30;

struct TextLine : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 20.0;
    static constexpr int kFloorComponents = 10;
    int frame = 0;
    int from = 0;
    Engine::Vector2 start, end;

    static void Open(Engine::Runtime& runtime) {
        RegisterTextGamesScenes();
        GameStatic::GameTrainDifficulty = 2;
        Engine::Prefs::SetInt(TL_GameManager::kSkinKey, 2);
        TL_GameManager::_isMain.Set(false);
        runtime.LoadSceneNow(TextGamesScenes::kTextLine);
    }

    static TL_GameManager& Game() { return *TL_GameManager::Instance.Get(); }

    static Engine::Vector2 CentreOf(int slot) {
        const Engine::Transform* row = Game().GridObj.Get();
        const auto corners =
            Engine::RectTransformUtility::ScreenCorners(UiKit::RectOf(row->GetChild(slot)->GetGameObject()), nullptr);
        return (corners[0] + corners[2]) * 0.5f;
    }

    // The autopilot: a press on one shown tile, a straight move onto the next one, a release.
    void Prepare(Engine::Runtime& runtime) {
        auto& input = runtime.GetInput();
        const int step = frame++ % kDragFrames;
        if (step == 0) {
            const int shown = int(Engine::Utf8::Length(Game().Item.name));
            from = (from + 1) % shown;
            start = CentreOf(from);
            end = CentreOf((from + 1) % shown);
            input.InjectMouseButton(0, true, start);
        } else if (step < kDragFrames - 1) {
            input.InjectMouseMove(start + (end - start) * (float(step) / (kDragFrames - 2)));
        } else {
            input.InjectMouseButton(0, false, end);
        }
    }

    struct Census {
        int Index;
        bool Change;
        bool Dragging;
        // A swap's sound plays from an object of its own, which goes when the clip ends.
        size_t Voices;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        bool dragging = false;
        for (auto* tile : Engine::FindObjectsOfType<TL_ChangeEquip>()) dragging |= tile->IsDragged();
        return {Game().index, Game().IsChange, dragging, Engine::FindObjectsOfType<Engine::AudioSource>().size()};
    }

    // The manager's routine and the tiles' drag handlers; nothing of the game updates every frame by itself.
    int UpdatedComponents() const { return 1 + int(Engine::FindObjectsOfType<TL_ChangeEquip>().size()); }
    void Counters(benchmark::State& state) const { state.counters["solved"] = Game().index; }
    void PrintWindow() const { std::printf("equations solved in the window: %d\n", Game().index); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<TextLine>(argc, argv, "BM_TextLineScreen", "text line",
                                                 "drag began or ended, equation dealt, sound object gone");
}
