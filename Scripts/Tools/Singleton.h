#pragma once

#include "Engine/Core/StaticReset.h"

// Base of the process-wide managers: `class BundleManager : public Singleton<BundleManager>`. The object is made
// on first use and lives for the process; only the engine's static reset (between tests) deletes it, so the next
// use constructs a fresh one. Main loop only: first use is not safe from two threads.
template <class T>
class Singleton {
public:
    static T& GetInstance() {
        if (!_instance) {
            _instance = new T();
            if (!_resetRegistered) {
                _resetRegistered = true;
                Engine::StaticReset::Register([] {
                    delete _instance;
                    _instance = nullptr;
                });
            }
        }
        return *_instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* _instance = nullptr;
    static inline bool _resetRegistered = false;
};
