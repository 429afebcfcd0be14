/*
 * Turns four world-space corners into an eight-vertex box and gives that one mesh to both the
 * filter and the collider, each of which may be absent. Later, when the piece drops out of view,
 * it compares its z with the player's and hands itself to the player controller for reuse.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CreateMesh.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"

#include <memory>

void Quorrel_CreateMesh::createMesh(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3, Engine::Vector3 p4) {
    const Engine::Transform* t = GetTransform();
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "Plane";
    const Engine::Vector3 down{0.0f, kDepth, 0.0f};
    for (const Engine::Vector3& p : {p1, p2, p3, p4}) mesh->vertices.push_back(t->InverseTransformPoint(p));
    // These become vertices 4 to 7, so the corner below vertex i is i + 4. The shift is made in
    // world space, before the conversion, so a turned piece still gets vertical sides.
    for (const Engine::Vector3& p : {p1, p2, p3, p4}) mesh->vertices.push_back(t->InverseTransformPoint(p - down));
    // Two triangles a face: top, four sides and bottom. The corners run 0, 1, 3, 2 around the rim,
    // so p1-p2 and p3-p4 must be opposite edges.
    mesh->triangles = {0, 2, 1, 2, 3, 1, 2, 6, 3, 6, 7, 3, 5, 1, 7, 1, 3, 7,
                       4, 6, 0, 6, 2, 0, 5, 7, 4, 7, 6, 4, 4, 0, 5, 0, 1, 5};
    mesh->normals.assign(8, Engine::Vector3{0.0f, 0.0f, -1.0f});
    mesh->RecalculateBounds();
    if (auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>()) filter->SetMesh(mesh);
    if (auto* collider = GetGameObject()->GetComponent<Engine::MeshCollider>()) {
        collider->SetSharedMesh(mesh);
        collider->SetConvex(true);
    }
}

void Quorrel_CreateMesh::OnBecameInvisible() {
    const Quorrel_GameManager* game = Quorrel_GameManager::Instance.Get();
    if (!game || game->GameState() == Quorrel_GameState::GameOver) return;
    Quorrel_PlayerController* player = game->playerController.Get();
    if (!player) return;
    // A piece ahead of the player that merely leaves the view stays where it is.
    if (GetTransform()->Position().z < player->GetTransform()->Position().z) player->ReUsePlane(GetGameObject());
}
