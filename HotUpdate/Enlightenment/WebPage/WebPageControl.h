#pragma once

#include "Engine/Core/Routine.h"
#include "Engine/Platform/DeviceServices.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageView.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <optional>

// The web page scene's control. While the scene is up the back key does nothing (the page has its own way back);
// a landscape page turns the screen first and opens a second later, once the turn has settled. However the scene
// closes, the back key works again and a turned screen turns back.
class WebPageControl : public ComponentSingleton<WebPageControl> {
public:
    static constexpr float kTurnSeconds = 1.0f;

    Engine::Handle<WebPageView> PageHost;

    void Start() override;
    void OnDestroy() override;

    // Back to "Specialteam", the screen turned back first.
    void ButtonSceneBack();
    // A turned screen turns back to where it was; the next page keeps the orientation unless told otherwise.
    void IsPortraitSet();

private:
    Engine::Routine OpenPage();

    // The orientation before this scene turned the screen; none while it has not.
    std::optional<Engine::ScreenOrientation> _orientation;
};
