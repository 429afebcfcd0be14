#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

// The road past the last segment, with the finish line; each of its stretches gets side grounds.
class H_S_FinishRoadController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::MeshRenderer>> meshRenderers;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnSetup();
};
