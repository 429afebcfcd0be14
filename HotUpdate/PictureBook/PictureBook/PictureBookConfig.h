#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The timed events of a story page.
class PictureBookConfig : public Engine::Component {
public:
    struct TimeClip {
        // Seconds of narration after which the event fires.
        float timer = 0.0f;
        // The event pauses the narration.
        bool IsPause = false;
        std::vector<Engine::Handle<Engine::GameObject>> OpenObject;
        std::vector<Engine::Handle<Engine::GameObject>> CloseObject;
    };

    std::vector<TimeClip> TimeClipConfigs;
};
