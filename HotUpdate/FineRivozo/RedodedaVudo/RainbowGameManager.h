#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Rigidbody2D;
class Sprite;
}  // namespace Engine

class RainbowObstacle;
class RainbowScoreManager;

// The platform jumper: rows of platforms slide sideways, each row against the one below; a held pointer makes the
// player jump whenever it stands on something, the camera climbs with it, and dropping below the view or leaving it
// at a side ends the run. A scene name holding "ZudidovArizura" picks one of five looks and paints nothing; any other
// name tints the player and every platform with colorTable[0] or [1], and "VavaVuze" lowers the start platform.
class RainbowGameManager
    : public ComponentSingleton<RainbowGameManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    static constexpr const char* kLooksWord = "ZudidovArizura";
    static constexpr const char* kLowStartWord = "VavaVuze";
    static constexpr int kLooks = 5;
    static constexpr float kJumpForce = 190.0f;

    // Scene data.
    Engine::Handle<RainbowScoreManager> scoreManager;
    Engine::Handle<Engine::GameObject> camObject, player, trail, startPlatform, obstacleTemplate, ObstaclesParent;
    Engine::Handle<Engine::Rigidbody2D> playerRigidbody2D;
    std::vector<Engine::Color> colorTable;
    std::vector<std::shared_ptr<Engine::Sprite>> PlatformSprites, PlayerSprites;
    float obstacleHeight = 0.2f;
    float minObstacleWidth = 1.0f;
    float maxObstacleWidth = 3.0f;
    float verticalGapBetweenLines = 2.0f;
    float minHorizontalGap = 1.0f;
    float maxHorizontalGap = 2.0f;
    float minHorizontalSpeed = 1.5f;
    float maxHorizontalSpeed = 2.5f;
    bool started = false;
    int lineNumber = 0;
    bool inAir = false;
    Engine::Vector2 screenSize;
    Engine::Handle<Engine::GameObject> lastObstacle;

    static bool HasLooks();

    void Start() override;
    void Update() override;

    void CreateScene();
    void ClearScene();
    // Buttons.
    void RestartGame();

    void GameOver();
    // A platform set up under ObstaclesParent (the first row, the next row, a successor in a row).
    RainbowObstacle* CreateObstacle(bool newLine, Engine::Vector2 position, float speed, float width);
    float DrawWidth() const;
    float DrawSpeed(bool right) const;
    // A platform's tint outside the five-look scene.
    Engine::Color DrawTint() const;

private:
    void SetUpPlayer();
    void SetBodies(bool moving);
    void ShowPlayer(bool shown);
};
