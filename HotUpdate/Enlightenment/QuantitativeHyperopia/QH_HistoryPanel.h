#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

// The stored drills, newest first, each time the panel becomes active.
class QH_HistoryPanel : public Engine::Component {
public:
    // Its child texts 0 to 9: row number, version, distance, line, eye, viewing distance, pictures turned, right,
    // wrong, time.
    Engine::Handle<Engine::GameObject> Template;
    Engine::Handle<Engine::GameObject> Image_NoData;
    Engine::Handle<Engine::GameObject> Content;

    void OnEnable() override;
};
