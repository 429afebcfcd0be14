#pragma once

#include "Engine/Core/Component.h"

// The boot component of the boot scene. Its creation step sets the package mode, makes the cache folders and
// reads the privacy consent, before the boot scene's first frame.
class AppBoot : public Engine::Component {
public:
    void Awake() override;

private:
    static void CreateCacheFolders();
};
