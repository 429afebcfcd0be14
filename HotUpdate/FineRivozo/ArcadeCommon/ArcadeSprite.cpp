/*
 * Creates an object under the given parent, adds a sprite renderer with the sprite and order set,
 * and returns it; placing and scaling it is left to the caller.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/SpriteRenderer.h"

Engine::GameObject* ArcadeSprite::Create(const std::string& name, Engine::Transform* parent,
                                         const std::shared_ptr<Engine::Sprite>& sprite, int sortingOrder) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(sortingOrder);
    return go;
}
