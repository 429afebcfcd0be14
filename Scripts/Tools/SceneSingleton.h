#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"

// Finds the first active component of type T in the loaded scenes on first use, and again whenever the one found
// before has gone.
template <class T>
class SceneSingleton {
public:
    static T* GetInstance() {
        if (!_instance.Alive()) {
            Engine::Runtime* runtime = Engine::Runtime::Current();
            _instance = Engine::Handle<T>(runtime ? runtime->FindObjectOfType<T>() : nullptr);
        }
        return _instance.Get();
    }

protected:
    SceneSingleton() = default;

private:
    static inline Engine::Handle<T> _instance;
};
