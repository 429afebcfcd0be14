#pragma once

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace Engine

// A world object drawn with one sprite at a sorting order: the pieces the arcade builders lay out (figures,
// templates, walls, scenery).
class ArcadeSprite {
public:
    ArcadeSprite() = delete;

    static Engine::GameObject* Create(const std::string& name, Engine::Transform* parent,
                                      const std::shared_ptr<Engine::Sprite>& sprite, int sortingOrder);
};
