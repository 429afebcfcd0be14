#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
}  // namespace Engine

// A mesh flip-book: from its object's start it shows each mesh in turn for `delay` seconds, wrapping round, for as
// long as the object stays active; hiding the object ends it for good.
class B_S_MeshLooper : public Engine::Component {
public:
    float delay = 0.2f;
    std::vector<std::shared_ptr<Engine::Mesh>> meshs;
    Engine::Handle<Engine::MeshFilter> meshFilter;

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;

private:
    Engine::Routine CRLoop();
};
