#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

// The creation step shared by the single-instance bases (ArcadeLazySingleton, ArcadeFirstWinsSingleton).
class ArcadeSingletonRules {
public:
    ArcadeSingletonRules() = delete;

    // First wins: true when `stored` refers to a live component other than `self`. The newcomer then gives up its
    // object: it is hidden at once, so nothing on it starts or updates in the frame before the deferred destroy.
    static bool YieldToLiveInstance(const Engine::Handle<Engine::Component>& stored, Engine::Component& self);
};
