#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <string>

class SceneArt;

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

// The UI pieces the course-launched games add to the arcade panels (ArcadePanels): the level tags and the
// difficulty chooser.
namespace CourseGameUi {

// "LeftTopLevelGroup" at the top left, under the top bar, with the tags "Level0", "Level1", "Level2" ("简单",
// "中等", "困难") in that order, all hidden (CourseGame::ShowLevelTag shows one).
Engine::Transform* LevelTags(Engine::Transform* canvas);

// A hidden dialog `name` with "BtnEasy", "BtnMedium", "BtnHard" (calling `onDifficulty` with 0, 1, 2) and, when
// `onBack` is given, "BtnBack".
Engine::GameObject* Chooser(const SceneArt& art, Engine::Transform* canvas, const std::string& name,
                            const std::function<void(int)>& onDifficulty, const std::function<void()>& onBack);

// "Main Camera" (tag "MainCamera", with the listener the games' clips are heard by), cleared to `background`.
Engine::GameObject* MainCamera(Engine::Color background);

// The canvas the arcade panels were built on (the parent of their game panel).
Engine::Transform* CanvasOf(Engine::GameObject* gamePanel);

// A hidden guide `name` drawn just over the game panel: the `hint` and "BtnGo" ("开始"), which calls `onGo`.
Engine::GameObject* GuidePanel(const SceneArt& art, Engine::GameObject* gamePanel, const std::string& name,
                               const std::string& hint, std::function<void()> onGo);

// The arcade panels ("MainPanel", "SetPanel", "OverPanel") bound to a game whose handlers follow the skeleton's
// pause and reload: Play calls `play`; pause and continue SetBtnOnClick(true / false); again and home
// HomeBtnOnClick(false / true); the music toggle Toggle_Music with the toggle.
// The settings panel's music toggle hands itself to the game's own handler each time it changes.
template <class Game, class Handler>
void BindMusic(Engine::Toggle* music, Game* game, Handler handler) {
    music->OnValueChanged.Add(
        [g = Engine::Handle<Game>(game), t = Engine::Handle<Engine::Toggle>(music), handler](bool) {
            if (Game* m = g.Get()) (m->*handler)(t.Get());
        });
}

// Hands the arcade panels' score texts and panels to a manager that names them as the wolf, animal and snowflake
// games do.
template <class Game>
void BindScorePanels(const ArcadePanels::Built& ui, Game* game) {
    game->TextScore = ui.Score;
    game->TxtGameOverScore = ui.OverScore;
    game->TextGameGreatScore = ui.OverBest;
    game->MainPanel = ui.Start;
    game->GamePanel = ui.Game;
    game->SetPanel = ui.Settings;
    game->GameOverPanel = ui.Over;
}

template <class Game>
ArcadePanels::Built SkeletonPanels(const SceneArt& art, const ArcadePanels::Texts& texts, Game* game,
                                   void (Game::*play)()) {
    const ArcadePanels::Built ui =
        ArcadePanels::Build(art, texts,
                            {.Start = UiKit::Call(game, play),
                             .Pause = UiKit::Call(game, &Game::SetBtnOnClick, true),
                             .Resume = UiKit::Call(game, &Game::SetBtnOnClick, false),
                             .Restart = UiKit::Call(game, &Game::HomeBtnOnClick, false),
                             .Home = UiKit::Call(game, &Game::HomeBtnOnClick, true),
                             .Music = {}},
                            {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "OverPanel"});
    BindMusic(ui.Music, game, &Game::Toggle_Music);
    return ui;
}

// "HealthTitle" ("生命") and "Health" (showing `lives`) in the middle of the arcade panels' top bar.
Engine::Text* LivesLabel(Engine::Transform* topBar, int lives);

}  // namespace CourseGameUi
