#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <string>

// The boot component of the boot scene. Its creation step sets the package mode, makes the cache folders and
// reads the privacy consent, before the boot scene's first frame; its start waits out the splash, restores the
// saved login and enters the first scene through the scene switcher.
class AppBoot : public Engine::Component {
public:
    static constexpr double SplashSeconds = 4.2;

    void Awake() override;
    void Start() override;

    // A scene to enter instead of the first screen once the boot is through (for direct play and checks);
    // empty: the first screen. The engine's static reset clears it.
    static void SetStartScene(std::string scene);
    static const std::string& StartScene();

private:
    static void CreateCacheFolders();
    Engine::Routine Boot();
};
