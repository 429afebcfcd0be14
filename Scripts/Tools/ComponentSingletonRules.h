#pragma once

#include "Engine/Core/Component.h"

// The part of ComponentSingleton's creation step that is not a template.
class ComponentSingletonRules {
public:
    ComponentSingletonRules() = delete;

    // First wins: true when `stored` is a live component other than `self`. The newcomer then gives up its
    // object: it is hidden at once, so nothing on it starts or updates in the frame before the deferred destroy.
    static bool YieldToLiveInstance(const Engine::Component* stored, Engine::Component& self);
    // Replace live: a live `stored` other than `self` takes its whole object with it at once, unless `self` lives
    // on that object or below it (it would go too).
    static void DestroyLiveInstance(Engine::Component* stored, const Engine::Component& self);
};
