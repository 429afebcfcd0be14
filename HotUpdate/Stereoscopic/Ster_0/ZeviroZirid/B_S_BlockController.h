#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockType.h"

namespace Engine {
class MeshRenderer;
class TextMesh;
}  // namespace Engine

// A numbered block ("Respawn"): each hit of the snake's head counts it down by one and scores a point; at 0 it
// breaks with its explosion, its clip and a rising text.
class B_S_BlockController : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> meshRender;
    Engine::Handle<Engine::TextMesh> textMesh;
    B_S_BlockType blockType = B_S_BlockType::EASY;
    int currentBrokenNumber = 0;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void InitValues(int blockNumber);
    B_S_BlockType GetBlockType() const { return blockType; }
    void CountDownBrokenNumber();
    void Explode();

private:
    void ShowNumber();
};
