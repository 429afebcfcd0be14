/*
 * Assembles the objects, materials and cameras of worlds built in code. Lit chains Part and Create
 * and then places the result; MainCamera extends what Perspective returns. Meshes and materials
 * are passed as shared pointers, so one mesh can serve several objects, and Shifted therefore
 * works on a copy.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"

#include <utility>

Engine::GameObject* ArcadeMesh::Create(const std::string& name, Engine::Transform* parent,
                                       std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

Engine::GameObject* ArcadeMesh::Lit(const std::string& name, Engine::Transform* parent,
                                    std::shared_ptr<Engine::Mesh> mesh, Engine::Color color, Engine::Vector3 at) {
    Engine::GameObject* go = Create(name, parent, std::move(mesh), Part(color, false));
    // The position is local, so `at` counts from the parent, not from the world origin.
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

std::shared_ptr<Engine::Material> ArcadeMesh::Part(Engine::Color own, bool painted) {
    auto material = Engine::Material::Create(painted ? kUnlit : kLit);
    // A painted part ignores `own`: Part(blue, false) gives lit blue, Part(blue, true) gives unlit
    // white.
    material->SetColor(painted ? Engine::Color::white : own);
    return material;
}

std::shared_ptr<Engine::Material> ArcadeMesh::Flat(Engine::Color color) {
    auto material = Engine::Material::Create(kUnlit);
    material->SetColor(color);
    return material;
}

std::shared_ptr<Engine::Mesh> ArcadeMesh::Shifted(const Engine::Mesh& mesh, Engine::Vector3 offset) {
    auto copy = std::make_shared<Engine::Mesh>(mesh);
    // An offset of (2, 0, 0) turns a mesh spanning x -2 to 2 into one spanning 0 to 4, which puts
    // the object's origin on its left edge.
    for (Engine::Vector3& v : copy->vertices) v = v + offset;
    // The copied bounds still describe the old place, so this has to come after the vertices have
    // moved.
    copy->RecalculateBounds();
    copy->MarkChanged();
    return copy;
}

Engine::Camera* ArcadeMesh::Perspective(const std::string& name, Engine::Vector3 at, float pitch, float fieldOfView,
                                        Engine::Color background) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // Yaw and roll stay 0, so the camera only tilts: pitch 0 looks level along +z, pitch 90
    // straight down.
    go->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(fieldOfView);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = background;
    return camera;
}

Engine::Camera* ArcadeMesh::MainCamera(Engine::Vector3 at, float pitch, float fieldOfView, Engine::Color background) {
    Engine::Camera* camera = Perspective("Main Camera", at, pitch, fieldOfView, background);
    // Tag and listener are added here and not in Perspective, so a further view made with
    // Perspective does not bring a second listener into the scene.
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    return camera;
}
