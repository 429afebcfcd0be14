#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class Text;
struct Collision;
}  // namespace Engine

namespace Tamberly {

// The ball: it follows the finger (held a little above it, so the finger does not hide it) across the floor with a
// short smoothing, scores every frame by the level, ends an Escape run on a maze wall and collects enemy balls. On a
// phone it follows only while a finger is down; elsewhere it follows the pointer at all times.
class TamberlyPlayerController : public Engine::Component {
public:
    static constexpr float kHeight = 0.5f;
    static constexpr float kMinZ = -5.0f;
    static constexpr float kMaxZ = 2.9f;
    static constexpr float kMaxX = 4.5f;
    static constexpr float kPointDepth = 10.0f;
    // The wall parts that end a run carry exactly this name.
    static constexpr const char* kMazeWall = "MazeChild";

    static inline int playerScore = 0;

    // Scene data.
    float followSpeedDelay = 0.1f;
    float fingerOffset = 100.0f;
    float xVelocity = 0.0f;
    float zVelocity = 0.0f;
    Engine::Vector3 screenToWorldVector;
    Engine::Handle<Engine::Text> scoreTextDynamic;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    bool Follows() const;
};

}  // namespace Tamberly
