#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticReset.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeLazyInstance.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSingletonRules.h"

// What the component's creation step does with `Instance`.
enum class ArcadeCreation {
    StoreSelf,  // the new component becomes Instance
    FirstWins,  // it becomes Instance unless a live one is stored; otherwise it destroys its own object
};

// Base of a game manager reached through a lazy-find `Instance` (see ArcadeLazyInstance):
//
//   class BallEvasionGameManager : public ArcadeLazySingleton<BallEvasionGameManager> {
//   public:
//       void OnCreated() override { ... }      // the manager's own creation step
//   };
//   class BricksBreakerGameManager
//       : public ArcadeLazySingleton<BricksBreakerGameManager, ArcadeCreation::FirstWins> { ... };
//
// The creation step (Awake) is the base's: it applies the creation rule and then runs OnCreated, only on a component
// that stays. Instance keeps its value across scene loads and reads as the next live manager once the old one has
// gone.
template <class T, ArcadeCreation Creation = ArcadeCreation::StoreSelf>
class ArcadeLazySingleton : public Engine::Component {
public:
    static inline ArcadeLazyInstance<T> Instance;

    void Awake() final {
        Engine::StaticReset::RegisterOnce<Instance>();
        T* self = dynamic_cast<T*>(this);
        if constexpr (Creation == ArcadeCreation::FirstWins) {
            const Engine::Handle<Engine::Component> stored(Instance.Stored());
            if (ArcadeSingletonRules::YieldToLiveInstance(stored, *this)) return;
        }
        // A component of another type deriving from this base stores nothing.
        if (self) Instance.Store(self);
        OnCreated();
    }

    virtual void OnCreated() {}
};
