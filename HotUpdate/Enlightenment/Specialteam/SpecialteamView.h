#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

// The special-team page's view: the card of links.
class SpecialteamView : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> DashboardObj;
};
