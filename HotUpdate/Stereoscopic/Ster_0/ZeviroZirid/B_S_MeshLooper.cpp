/*
 * Cycles a mesh filter through a list of meshes with a coroutine.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_MeshLooper.h"

#include "Engine/Render/MeshFilter.h"

void B_S_MeshLooper::OnCloned(const Engine::CloneMap& map) {
    meshFilter = map.Remap(meshFilter);
}

void B_S_MeshLooper::Start() {
    // An empty list must not start the loop, which indexes the list and divides by its size.
    if (!meshs.empty()) StartCoroutine(CRLoop());
}

Engine::Routine B_S_MeshLooper::CRLoop() {
    for (size_t i = 0;; i = (i + 1) % meshs.size()) {
        if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(meshs[i]);
        co_await Engine::Seconds(delay);
    }
}
