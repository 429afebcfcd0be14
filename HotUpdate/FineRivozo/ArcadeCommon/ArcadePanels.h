#pragma once

#include <functional>
#include <string>

class SceneArt;

namespace Engine {
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// The four panels of the arcade games that restart by reloading their scene, laid out alike and bound to the game's
// handlers: a start dialog, the game panel with its top bar (score and pause button), the settings dialog (music,
// continue, restart, home) and the game-over dialog (score, best, again, home). Looks come from the shared
// ArcadePanels.parts.json (PanelBox, ButtonBox).
//
//   ArcadePanels::Built ui = ArcadePanels::Build(art, {"食物购物", "按住屏幕..."},
//       {.Start = UiKit::Call(game, &Game::ButtonStartGame), .Pause = UiKit::Call(game, &Game::ButtonSetting, true),
//        ...});
//   game->scoreLabel = ui.Score;
//
// Object paths: UICanvas/<Start>/Box/{Title, Hint, BtnStart}, UICanvas/GamePanel/TopBar/{ScoreTitle, Score,
// BtnSetting}, UICanvas/<Settings>/Box/{Title, MusicToggle, BtnResume, BtnRestart, BtnHome},
// UICanvas/<Over>/Box/{Title, ScoreTitle, OverScore, HighScore, BtnRestart, BtnHome}. Only the start dialog is shown.
class ArcadePanels {
public:
    ArcadePanels() = delete;

    struct Texts {
        std::string Title;
        std::string Hint;
    };
    struct Handlers {
        std::function<void()> Start, Pause, Resume, Restart, Home;
        // The music toggle changed (the handler reads the toggle).
        std::function<void()> Music;
    };
    struct Options {
        std::string StartName = "MenuPanel";
        std::string SettingsName = "SettingPanel";
        std::string OverName = "OverPanel";
        // The world behind the top bar is a dark backdrop: light score text, no bar of its own.
        bool OnDark = false;
    };
    struct Built {
        Engine::GameObject* Start = nullptr;
        Engine::GameObject* Game = nullptr;
        Engine::Transform* TopBar = nullptr;
        Engine::GameObject* Settings = nullptr;
        Engine::GameObject* Over = nullptr;
        Engine::Text* Score = nullptr;
        Engine::Text* OverScore = nullptr;
        Engine::Text* OverBest = nullptr;
        Engine::Toggle* Music = nullptr;
    };

    static Built Build(const SceneArt& art, const Texts& texts, const Handlers& handlers, const Options& options);
};
