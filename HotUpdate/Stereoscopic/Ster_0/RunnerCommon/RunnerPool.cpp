/*
 * Makes the hidden copies that fill a pool and strips copy suffixes from names.
 */
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Felmoor {

std::string_view RunnerPool::TemplateName(std::string_view name) {
    // Without a bracket, find gives npos and the whole name is kept. The result points into the
    // caller's characters.
    return name.substr(0, name.find('('));
}

Engine::GameObject* RunnerPool::Copy(std::vector<Engine::Handle<Engine::GameObject>>& pool,
                                     const Engine::GameObject* original, Engine::Vector3 at) {
    if (!original) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*original);
    copy->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::identity);
    // Hidden, it counts as free until the caller activates it.
    copy->SetActive(false);
    pool.emplace_back(copy);
    return copy;
}

}  // namespace Felmoor
