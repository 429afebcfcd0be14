#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>

namespace Engine {
class RectTransform;
}
class B_S_HomeViewController;
class B_S_LoadingViewController;
class B_S_IngameViewController;
class B_S_CharacterViewController;

// Every scene of the snake game holds all four views; the scene's starter names the scene and the manager shows its
// view and hides the other three. The newest manager is Instance.
class B_S_ViewManager : public ComponentSingleton<B_S_ViewManager> {
public:
    Engine::Handle<B_S_HomeViewController> homeViewControl;
    Engine::Handle<B_S_LoadingViewController> loadingViewControl;
    Engine::Handle<B_S_IngameViewController> ingameViewControl;
    Engine::Handle<B_S_CharacterViewController> characterViewControl;

    B_S_HomeViewController* HomeViewController() const;
    B_S_LoadingViewController* LoadingViewController() const;
    B_S_IngameViewController* IngameViewController() const;
    B_S_CharacterViewController* CharacterViewController() const;

    // A name that is none of the game's four scenes changes nothing; the loading view is shown without OnShow.
    void OnLoadingSceneDone(const std::string& sceneName);
    // The "button" clip.
    void PlayClickButtonSound();
    // Moves the rectangle, eased in and out (quartic), on this manager.
    void MoveRect(Engine::RectTransform* rect, Engine::Vector2 startPos, Engine::Vector2 endPos, float movingTime);
    // The live manager's click sound, when there is one.
    static void Click();
};
