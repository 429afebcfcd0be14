#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentPack.h"

#include <vector>

namespace Engine {
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

// The home scene's starter: the home view, a decor of the environment last played (a tile with its two walls at
// each marker child of environmentObject) and the home snake model in the selected skin.
class B_S_HomeManager : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> environmentObject;
    std::vector<B_S_EnvironmentPack> environmentPacks;
    Engine::Handle<Engine::MeshFilter> headMeshFilter, bodyMeshFilter, tailMeshFilter;
    Engine::Handle<Engine::MeshRenderer> headRenderer, bodyRenderer, tailRenderer;

    void Start() override;
};
