#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Routine.h"

#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

// The base of every highway game view: shown (active, OnShow called) or closed (OnClose called). Its transitions
// and its delayed scene change run on the view itself, so hiding the view ends them.
class H_S_BaseViewController : public Engine::Component {
public:
    virtual void OnShow() {}
    virtual void OnClose() {}

    // Eased out (quartic); nothing when the rectangle already rests at `endPos`.
    void MoveRectTransform(Engine::RectTransform* rect, Engine::Vector2 startPos, Engine::Vector2 endPos,
                           float movingTime);
    // After `delay` the group's opacity goes from 0 to 1, eased out (quartic).
    void FadeInCanvasGroup(Engine::CanvasGroup* canvasGroup, float fadingTime, float delay);
    // After `delay` the loading scene is loaded with `sceneName` as its target.
    void LoadScene(const std::string& sceneName, float delay);
    // The run's exits: the button clip, then home (`mian`) or a new run, a quarter second later.
    void LoadGameScene(bool mian);

private:
    Engine::Routine CRFade(Engine::Handle<Engine::CanvasGroup> group, float time, float delay);
    Engine::Routine CRLoadScene(std::string sceneName, float delay);
};
