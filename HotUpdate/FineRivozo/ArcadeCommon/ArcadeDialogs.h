#pragma once

#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"

#include <string>

class SceneArt;

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

// The pause and game-over dialogs of the arcade games played in a menu scene and a game scene: a box of the shared
// panel look over a shade, the game-over box's title, score and best, and the two boxes' buttons bound to the
// game's handlers.
//
//   SceneUi::Dialog paused = ArcadeDialogs::Make("PausePanel", canvas, art);
//   ArcadeDialogs::PauseButtons(paused.Box, game, art, &Game::Resume, &Game::Restart, &Game::Menu);
//   ArcadeDialogs::Over over = ArcadeDialogs::GameOver(canvas, art, "NewScore");   // UICanvas/GameOver/Box/...
//   ArcadeDialogs::OverButtons(over.Dialog.Box, game, art, &Game::Restart, &Game::Menu);
class ArcadeDialogs {
public:
    ArcadeDialogs() = delete;

    struct Over {
        SceneUi::Dialog Dialog;
        Engine::Text* Score = nullptr;
        Engine::Text* Best = nullptr;
    };

    static SceneUi::Dialog Make(const std::string& name, Engine::Transform* parent, const SceneArt& art);
    // "GameOver": "游戏结束", "本次得分", the score in the object `scoreName` and the best in "BestScore".
    static Over GameOver(Engine::Transform* parent, const SceneArt& art, const std::string& scoreName);
    static SceneUi::ButtonLook Button(const SceneArt& art);

    // The game-over dialog of the 3D runs, "PanelOver", closed: "游戏结束", the score in "TextOverScore" and the best
    // in "TextOverHistory", "BtnRestart" and "BtnHome" under them, `click` (a click sound) first on each when given.
    struct RunOverPanel {
        SceneUi::Dialog Dialog;
        Engine::Text* Score = nullptr;
        Engine::Text* History = nullptr;
    };
    template <class T>
    static RunOverPanel RunOver(Engine::Transform* parent, const SceneUi::DialogLook& dialog,
                                const SceneUi::ButtonLook& look, T* target, void (T::*restart)(), void (T::*home)(),
                                void (T::*click)() = nullptr) {
        const RunOverPanel over = RunOverBox(parent, dialog);
        SceneUi::Actions<T>(over.Dialog.Box, target, look,
                            {{"BtnRestart", "重新开始", {0.0f, -140.0f}, ScenePalette::Orange, restart},
                             {"BtnHome", "返回首页", {0.0f, -320.0f}, ScenePalette::Green, home}},
                            click);
        over.Dialog.Panel->SetActive(false);
        return over;
    }

    // "BtnResume", then "BtnRestart" and "BtnMenu" when their handlers are given.
    template <class T>
    static void PauseButtons(Engine::Transform* box, T* target, const SceneArt& art, void (T::*resume)(),
                             void (T::*restart)() = nullptr, void (T::*menu)() = nullptr) {
        SceneUi::Actions<T>(box, target, Button(art),
                            {{"BtnResume", "继续游戏", {0.0f, 20.0f}, ScenePalette::Blue, resume}});
        if (restart) {
            SceneUi::Actions<T>(box, target, Button(art),
                                {{"BtnRestart", "重新开始", {0.0f, -160.0f}, ScenePalette::Orange, restart}});
        }
        if (menu) {
            SceneUi::Actions<T>(box, target, Button(art),
                                {{"BtnMenu", "返回菜单", {0.0f, -340.0f}, ScenePalette::Green, menu}});
        }
    }
    // "BtnRestart" and "BtnMenu" under the best.
    template <class T>
    static void OverButtons(Engine::Transform* box, T* target, const SceneArt& art, void (T::*again)(),
                            void (T::*menu)()) {
        SceneUi::Actions<T>(box, target, Button(art),
                            {{"BtnRestart", "再玩一次", {0.0f, -180.0f}, ScenePalette::Orange, again},
                             {"BtnMenu", "返回菜单", {0.0f, -360.0f}, ScenePalette::Green, menu}});
    }

private:
    static RunOverPanel RunOverBox(Engine::Transform* parent, const SceneUi::DialogLook& dialog);
};
