#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/StaticReset.h"

// Base of a scene component reached through a static: `class HotUpdateCtr : public ComponentSingleton<HotUpdateCtr>`.
// Instance is a handle, not a pointer: it is not cleared when the component is destroyed with its scene, so it
// reads as not alive until a later component of the type replaces it. Users that may run after a scene change
// test Instance.Alive() before use.
//
// The creation step is OnComponentCreated (Awake is sealed so no subclass can skip the registration); an override
// that still wants to be Instance calls ComponentSingleton<T>::OnComponentCreated() first.
template <class T>
class ComponentSingleton : public Engine::Component {
public:
    static inline Engine::Handle<T> Instance;

    void Awake() final { OnComponentCreated(); }

    virtual void OnComponentCreated() {
        Engine::StaticReset::RegisterOnce<Instance>();
        // A component of another type deriving from this base registers nothing.
        Instance = Engine::Handle<T>(dynamic_cast<T*>(this));
    }
};
