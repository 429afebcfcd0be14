#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace Engine

// The generated 3D pieces of the games that draw their world from meshes:
//
//   auto* wheel = SceneMesh::Object("Wheel", car, Engine::Mesh::Cylinder(0.4f, 0.3f), Rgb(0x333333), {1, 0.4f, 0});
class SceneMesh {
public:
    SceneMesh() = delete;
    // A new standard material of `color`.
    static std::shared_ptr<Engine::Material> Paint(Engine::Color color);
    // A child of `parent` (a root when null) at local `at`, drawing `mesh` in its own material of `color`.
    static Engine::GameObject* Object(const std::string& name, Engine::Transform* parent,
                                      std::shared_ptr<Engine::Mesh> mesh, Engine::Color color,
                                      Engine::Vector3 at = Engine::Vector3::zero);
};
