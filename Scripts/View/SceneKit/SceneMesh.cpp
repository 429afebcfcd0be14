/*
 * Builds a coloured mesh piece in one call: a new object under the given parent gets a mesh
 * filter, a mesh renderer and a material made for it alone. Pieces may share one mesh, yet
 * recolouring one piece's material leaves the others as they are.
 */
#include "Scripts/View/SceneKit/SceneMesh.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"

std::shared_ptr<Engine::Material> SceneMesh::Paint(Engine::Color color) {
    auto material = Engine::Material::Create("Standard");
    material->SetColor(color);
    return material;
}

Engine::GameObject* SceneMesh::Object(const std::string& name, Engine::Transform* parent,
                                      std::shared_ptr<Engine::Mesh> mesh, Engine::Color color, Engine::Vector3 at) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Paint(color));
    return go;
}
