#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class SFGameManager;

namespace Engine {
class SpriteRenderer;
}

// The centre piece: its top half shows the target among snowflakes 0-7, its bottom half the one among 8-15, and its
// trigger takes in what the player drags onto it.
class SFCenterItem : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> TopSprite, DownSprite;
    Engine::Handle<SFGameManager> Manager;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
