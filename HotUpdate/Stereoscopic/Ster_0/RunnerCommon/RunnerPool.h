#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Felmoor {

// The pools of both runners' pool and effect managers. A pool is every object ever made for its kind, in the order
// made; an object is free while it is not active in the scene and goes back by being hidden. Nothing is destroyed
// while the scene lives, so a pool grows to the most of its objects in use at one time.
class RunnerPool {
public:
    RunnerPool() = delete;

    // The first free object that `fits` accepts (still hidden); else a hidden copy of `original` at `at` with no
    // rotation, appended. Null only when there is no template.
    template <class Fits>
    static Engine::GameObject* Take(std::vector<Engine::Handle<Engine::GameObject>>& pool,
                                    const Engine::GameObject* original, Fits&& fits,
                                    Engine::Vector3 at = Engine::Vector3::zero) {
        for (const Engine::Handle<Engine::GameObject>& h : pool) {
            Engine::GameObject* go = h.Get();
            if (go && !go->ActiveInHierarchy() && fits(*go)) return go;
        }
        return Copy(pool, original, at);
    }
    static Engine::GameObject* Take(std::vector<Engine::Handle<Engine::GameObject>>& pool,
                                    const Engine::GameObject* original, Engine::Vector3 at = Engine::Vector3::zero) {
        return Take(
            pool, original, [](const Engine::GameObject&) { return true; }, at);
    }

    // The object's name up to its first "(": a copy bears its template's name with a bracketed suffix.
    static std::string_view TemplateName(std::string_view name);

private:
    static Engine::GameObject* Copy(std::vector<Engine::Handle<Engine::GameObject>>& pool,
                                    const Engine::GameObject* original, Engine::Vector3 at);
};

}  // namespace Felmoor
