#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"

// The Instance of a component singleton that finds lazily (ComponentSingleton with SingletonLookup::FindLazily):
// reading it returns the stored component; when nothing is stored, or the stored one was destroyed (with the
// previous scene, say), it finds the live component of the type among the active objects, stores it and returns
// that. Null when there is none.
//
//   if (auto* manager = FingertipEscapeGameManager::Instance.Get()) manager->ReturnKeyPool(this);
//   FingertipEscapeGameManager::Instance->SetScore(1, true);   // only where the manager surely exists
template <class T>
class LazyInstance {
public:
    T* Get() const {
        if (!_stored.Alive()) {
            Engine::Runtime* runtime = Engine::Runtime::Current();
            _stored = Engine::Handle<T>(runtime ? runtime->FindObjectOfType<T>() : nullptr);
        }
        return _stored.Get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // What is stored, without a search (may be gone).
    const Engine::Handle<T>& Stored() const { return _stored; }
    void Store(T* component) { _stored = Engine::Handle<T>(component); }
    void Reset() { _stored.Reset(); }

private:
    mutable Engine::Handle<T> _stored;
};
