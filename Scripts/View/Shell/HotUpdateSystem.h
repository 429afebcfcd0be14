#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <string>

// The shell's system boxes: the start-up splash, the wait spinner, the request-failed, login-expired and quit
// boxes, and the window-mode panel of desktop builds.
class HotUpdateSystem : public Engine::Component {
public:
    static constexpr double PowerOnSeconds = 4.2;
    static constexpr float LandscapeQuitScale = 0.4f;

    Engine::Handle<Engine::GameObject> LoginExpired;
    // Its first child is the box's visible body.
    Engine::Handle<Engine::GameObject> AndroidQuit;
    // The splash; its child "GifPlayer" carries the animation.
    Engine::Handle<Engine::GameObject> PowerOn;
    Engine::Handle<Engine::GameObject> WaitWeb;
    Engine::Handle<Engine::GameObject> DateRequest;
    Engine::Handle<Engine::GameObject> WindowsSet;
    Engine::Handle<Engine::GameObject> Window;
    Engine::Handle<Engine::GameObject> FullScreen;

    void InitSystemSetting();
    // Shows the splash for 4200 ms of game time, then destroys it: it is shown once per process.
    void PlayPowerOn();
    void OpenDateRequest();
    void OpenLoginExpired();
    // The login-expired box's button: hides the box and logs out (which enters the login scene).
    void ButtonLoginExpired();
    // Toggles the quit box, drawn smaller while the screen is landscape-left.
    void QuitAppPanelSet();
    void ButtonQuit();
    // Close buttons of the shell's boxes; the panel stack is not told.
    void SetActiveClose(Engine::GameObject* obj);
    // Reloads the active scene alone, without a package check or global reset.
    void LoadLocalScene();
    void WaitLoadActiveSet(bool isPopup);
    // Toggles the window-mode panel; when shown, it offers the mode the app is not in.
    void WindowsPanelSet();
    // Windowed at two thirds of the screen size.
    void ButtonWindowScreen();
    void ButtonFullScreen();

    static std::string PowerOnGifUrl();
    static constexpr float PowerOnGifSpeed = 0.5f;

private:
    Engine::Routine PowerOnRoutine();
    // The splash animation, through the GIF loader of the splash's child "GifPlayer": half speed, its player
    // freed when hidden.
    void LoadPowerOnGif();

    // The full-screen size seen before the app went windowed, to return to it.
    int _fullWidth = 0;
    int _fullHeight = 0;
};
