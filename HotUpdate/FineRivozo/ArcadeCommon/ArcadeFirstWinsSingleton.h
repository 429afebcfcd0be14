#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/StaticReset.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSingletonRules.h"

// Base of a scene component with a first-wins `Instance`: the creation step stores the component unless a live one
// is already stored, in which case the newcomer destroys its own object. A stored instance destroyed with the
// previous scene counts as empty, so the component of a freshly loaded scene takes its place. Reading Instance never
// searches: it is the stored handle (test Alive() where the component may have gone).
//
//   class FoodGameManager : public ArcadeFirstWinsSingleton<FoodGameManager> {
//   public:
//       void OnCreated() override { ... }      // runs only on the component that stays
//   };
//   FoodGameManager::Instance->LostFood(...);
template <class T>
class ArcadeFirstWinsSingleton : public Engine::Component {
public:
    static inline Engine::Handle<T> Instance;

    void Awake() final {
        Engine::StaticReset::RegisterOnce<Instance>();
        if (ArcadeSingletonRules::YieldToLiveInstance(Engine::Handle<Engine::Component>(Instance), *this)) return;
        // A component of another type deriving from this base stores nothing.
        if (T* self = dynamic_cast<T*>(this)) Instance = Engine::Handle<T>(self);
        OnCreated();
    }

    virtual void OnCreated() {}
};
