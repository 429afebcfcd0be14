#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"

#include <cstdint>
#include <memory>

namespace Engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite in the object's xy plane around the sprite's pivot, tinted by Color. Simple draws the sprite
// at its own size; Sliced and Tiled draw it at Size() (width and height in world units), keeping the sprite's
// borders fixed or repeating its middle.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    // Kept exactly as set (values above 1 or below 0 included).
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

    // Mirror the picture about the pivot.
    bool FlipX = false;
    bool FlipY = false;
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;

    // The size for Sliced and Tiled; until set it reads as the sprite's own size.
    Vector2 Size() const;
    void SetSize(Vector2 size);
    // What is drawn: the sprite's size in Simple mode, else Size().
    Vector2 DrawnSize() const;

    // Around the pivot in the object's space (z extent 0), flips applied.
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    bool HasContent() const override { return _sprite != nullptr; }

protected:
    const char* DefaultShaderName() const override { return "Sprites/Default"; }

private:
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::Color _color = Engine::Color::white;
    Vector2 _size{0.0f, 0.0f};
    bool _sizeSet = false;
    // The last world box and what it was carried from (the transform's pose stamp, the local box): culling asks
    // for it every frame, and most sprites stand still.
    mutable uint64_t _boundsPose = 0;
    mutable Bounds _boundsLocal;
    mutable Bounds _boundsWorld;
};

}  // namespace Engine
