#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ShownNumber.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace Engine

// The playing panel: score, coins and distance each frame; pause with a 3-2-1 count before play resumes; the magnet
// bar; the music toggle; restart and home.
class B_S_PlayingViewController : public Engine::Component {
public:
    Engine::Handle<Engine::Text> currentScoreTxt, collectedCoinsTxt, currentDistanceTxt;
    Engine::Handle<Engine::GameObject> unPauseBtnView, unPauseCountDownView, magnetSliderView;
    Engine::Handle<Engine::Text> unPauseCountDownTxt;
    Engine::Handle<Engine::Image> magnetSliderImg;

    void OnShow();
    void Update() override;

    void PauseBtn();
    void UnPauseBtn();
    void Toggle_Music(Engine::Toggle* toggle);
    // The target is the active scene; the director loads the loading scene after `delay`.
    void RestartBtn(float delay);
    void HomeBtn();
    void CountDownMagnetMode(float time);

private:
    Engine::Routine CRUnPause();
    Engine::Routine CRMagnet(float time);

    B_S_ShownNumber _score, _coins;
    int _shownMeters = -1;
};
