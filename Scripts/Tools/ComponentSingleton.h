#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/StaticReset.h"
#include "Scripts/Tools/ComponentSingletonRules.h"
#include "Scripts/Tools/LazyInstance.h"

#include <type_traits>

// What a new component's creation step does with Instance.
enum class SingletonCreation {
    StoreSelf,    // it becomes Instance: the newest wins
    FirstWins,    // it becomes Instance unless a live one is stored; otherwise it gives up its own object
    ReplaceLive,  // a live stored one's whole object is destroyed at once; then the newcomer becomes Instance
};

// How Instance is read.
enum class SingletonLookup {
    Stored,      // Instance is the stored Handle<T>
    FindLazily,  // Instance is a LazyInstance<T>: once the stored one has gone, reading it finds the live one
};

// Base of a scene component reached through a static:
//
//   class HotUpdateCtr : public ComponentSingleton<HotUpdateCtr> { ... };
//   class BricksBreakerGameManager
//       : public ComponentSingleton<BricksBreakerGameManager, SingletonCreation::FirstWins,
//                                   SingletonLookup::FindLazily> { ... };
//
// Instance is a handle, not a pointer: it is not cleared when the component is destroyed with its scene, so it
// reads as not alive until a later component of the type replaces it (or, finding lazily, until a live one is
// found). Users that may run after a scene change test Instance.Alive() (or the found pointer) before use.
//
// The creation step (Awake) is the base's, sealed so no subclass can skip the rule: it applies the creation
// policy, then runs OnCreated, only on a component that stays. A component of another type deriving from this
// base empties Instance.
template <class T, SingletonCreation Creation = SingletonCreation::StoreSelf,
          SingletonLookup Lookup = SingletonLookup::Stored>
class ComponentSingleton : public Engine::Component {
public:
    using InstanceType = std::conditional_t<Lookup == SingletonLookup::FindLazily, LazyInstance<T>, Engine::Handle<T>>;
    static inline InstanceType Instance;

    void Awake() final {
        Engine::StaticReset::RegisterOnce<Instance>();
        if constexpr (Creation == SingletonCreation::FirstWins) {
            if (ComponentSingletonRules::YieldToLiveInstance(StoredInstance().Get(), *this)) return;
        } else if constexpr (Creation == SingletonCreation::ReplaceLive) {
            ComponentSingletonRules::DestroyLiveInstance(StoredInstance().Get(), *this);
        }
        StoreAsInstance();
        OnCreated();
    }

    // Makes this component Instance, whatever is stored (the running shell takes its parts back this way).
    void StoreAsInstance() {
        T* self = dynamic_cast<T*>(this);
        if constexpr (Lookup == SingletonLookup::FindLazily) {
            Instance.Store(self);
        } else {
            Instance = Engine::Handle<T>(self);
        }
    }

    virtual void OnCreated() {}

private:
    static const Engine::Handle<T>& StoredInstance() {
        if constexpr (Lookup == SingletonLookup::FindLazily) {
            return Instance.Stored();
        } else {
            return Instance;
        }
    }
};
