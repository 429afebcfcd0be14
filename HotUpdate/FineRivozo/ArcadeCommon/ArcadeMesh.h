#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace Engine

// The pieces the builders of the 3D arcade games make their worlds of: generated meshes drawn with a material, the
// materials of a plain and a coloured scene, and the perspective main camera.
//
//   auto part = ArcadeMesh::Part(Rgb(0x6CC3F5), painted);       // lit in its own colour, or white for the paint
//   ArcadeMesh::Create("Panel", door, Engine::Mesh::Box({4, 1.2f, 0.4f}), part);
class ArcadeMesh {
public:
    ArcadeMesh() = delete;

    static constexpr const char* kLit = "Standard";
    static constexpr const char* kUnlit = "Unlit/Color";

    // A world object drawing `mesh` with `material` (shared: a paint makes the renderer's own copy).
    static Engine::GameObject* Create(const std::string& name, Engine::Transform* parent,
                                      std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material);
    // A part lit in its own colour (its own material) at local `at`: the worlds of the plain 3D games.
    static Engine::GameObject* Lit(const std::string& name, Engine::Transform* parent,
                                   std::shared_ptr<Engine::Mesh> mesh, Engine::Color color,
                                   Engine::Vector3 at = Engine::Vector3::zero);
    // The material of a part a coloured scene may paint: lit in its own colour in a plain scene; in a coloured
    // scene white and unlit, so that the paint shows exactly red, green or blue and no light changes it.
    static std::shared_ptr<Engine::Material> Part(Engine::Color own, bool painted);
    // One unlit colour: the backdrop of a coloured scene, dark so that only the painted parts stand out.
    static std::shared_ptr<Engine::Material> Flat(Engine::Color color);
    // A copy of `mesh` with every vertex moved by `offset`: a sliding panel's origin at its leading edge.
    static std::shared_ptr<Engine::Mesh> Shifted(const Engine::Mesh& mesh, Engine::Vector3 offset);
    // A perspective camera at `at` looking down `pitch` degrees along +z, cleared to `background`.
    static Engine::Camera* Perspective(const std::string& name, Engine::Vector3 at, float pitch, float fieldOfView,
                                       Engine::Color background);
    // The same as the main camera, with the scene's audio listener.
    static Engine::Camera* MainCamera(Engine::Vector3 at, float pitch, float fieldOfView, Engine::Color background);
};
