#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

#include <boost/container/small_vector.hpp>

#include <vector>

namespace Engine {

// Delivery of the handler interfaces of EventHandlers.h. Handlers are collected before any is called and each is
// re-checked (alive, active, enabled) just before its call, so a handler may destroy, disable or add components.
class ExecuteEvents {
public:
    template <class I>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return false;
        for (const auto& c : go->Components()) {
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // `go` or its nearest ancestor that can handle I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
            if (CanHandle<I>(t->GetGameObject())) return t->GetGameObject();
        }
        return nullptr;
    }

    // Calls `call(I&)` on every enabled handler of `go`; false when it has none.
    template <class I, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go || !go->ActiveInHierarchy()) return false;
        // Inline room for the usual one or two handlers: an event sent every frame (a drag) allocates nothing.
        boost::container::small_vector<Handle<Component>, 4> handlers;
        for (const auto& c : go->Components()) {
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
        }
        for (const auto& h : handlers) {
            Component* c = h.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            call(*dynamic_cast<I*>(c));
        }
        return !handlers.empty();
    }

    // Execute on the first object from `go` upwards that can handle I; returns that object.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<I>(go);
        if (target) Execute<I>(target, call);
        return target;
    }
};

}  // namespace Engine
