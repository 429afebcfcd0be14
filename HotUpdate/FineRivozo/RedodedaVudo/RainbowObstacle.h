#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"

#include <memory>

namespace Engine {
class Rigidbody2D;
class Sprite;
}  // namespace Engine

// One platform: slides along its row, makes its successor in the row once it has come into the view and the next
// row once its row reaches the top of the view, and goes once it has left the view.
class RainbowObstacle : public Engine::Component {
public:
    Engine::Handle<Engine::Rigidbody2D> obstacleRigidbody2D;
    // > 0 moves right.
    float obstacleSpeed = 0.0f;
    bool createdNew = false;
    bool createdNewLine = false;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    float minGap = 1.0f;
    float maxGap = 2.0f;
    float verticalGap = 2.0f;
    float width = 1.0f;
    Engine::Handle<RainbowObstacle> nextObstacle;

    void InitOBstacle(const std::shared_ptr<Engine::Sprite>& sprite, bool newLine, Engine::Vector2 position,
                      float speed, float screenWidthIn, float screenHeightIn, float minGapIn, float maxGapIn,
                      float verticalGapIn, float widthIn);

    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};
