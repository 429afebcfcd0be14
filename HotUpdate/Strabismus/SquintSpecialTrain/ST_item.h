#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AudioClip;
}

class ST_GameManager;
struct StItem;

// The moving picture of the squint training: it shows one step, rests its time, then asks its manager for the next.
class ST_item : public Engine::Component {
public:
    std::shared_ptr<Engine::AudioClip> SoundCilp;

    void InitSet(const StItem& stItem);

private:
    Engine::Routine Rest(float seconds);

    Engine::Handle<ST_GameManager> _manager;
};
