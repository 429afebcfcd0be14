#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

class LineUpObstacle;
class LineUpScoreManager;
class LineUpUIManager;

// The bridge of the line-up game: from a start block at the left screen edge to an end block `bridgeLength` columns
// to the right and `heightDistanceLastFirst` lower. Each column's block slides up or down until a press stops it; the
// block is judged against the one before it, and the camera follows the newest block. One scene per mode, told apart
// by a word of the name: "ExpertBuilder" paints blue or red (and has a second sprite set), "BirdRowStation" red or
// green, any other name ("LineUp") is plain.
//
// obstacleList holds the end block, the start block, then each moving block in spawn order; obstacleIndex counts the
// start block and the spawned ones, so entry obstacleIndex - 1 is the block before the newest.
class LineUpGameManager
    : public ComponentSingleton<LineUpGameManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    // How far the newest block may stand above the one before it, and the band of a level stop, in block heights.
    static constexpr float kTolerance = 0.05f;
    // A block this far from the centre line has left the screen: the game is over.
    static constexpr float kOutOfPlay = 10.0f;
    static constexpr float kShowStartSeconds = 0.5f;
    static constexpr float kNextBridgeSeconds = 1.5f;
    static constexpr int kPerfectPoints = 2;
    static constexpr int kPlacedPoints = 1;

    static const ArcadeModeTable& Modes();

    // Scene data.
    Engine::Handle<Engine::GameObject> camObject;
    Engine::Handle<LineUpUIManager> uIManager;
    Engine::Handle<LineUpScoreManager> scoreManager;
    std::vector<std::shared_ptr<Engine::Sprite>> ObstacleSprites, ObstacleSprites2;
    int currentSpriteIndex = 0;
    Engine::Handle<Engine::GameObject> SuccessImage;
    Engine::Handle<Engine::GameObject> obstacleTemplate;

    float minObstacleSpeed = 1.0f;
    int maxObstacleSpeed = 2;
    std::vector<Engine::Handle<Engine::GameObject>> obstacleList;
    int minBridgeLength = 5;
    int maxBridgeLength = 7;
    float firstObstacleY = 1.0f;
    float heightDistanceLastFirst = 1.0f;
    Engine::Vector2 screenBounds;
    float followSpeed = 2.8f;
    float obstacleSpeed = 1.0f;
    int bridgeLength = 0;
    int obstacleIndex = 0;
    float obstacleWidth = 0.0f;
    float obstacleHeight = 0.0f;
    Engine::Handle<Engine::GameObject> lastObstacle;
    Engine::Handle<Engine::GameObject> bridgeEnd;
    bool cameraOnStart = false;
    bool playing = false;
    bool canCreateObstacle = false;
    Engine::Vector2 cameraStartPos;
    Engine::Vector2 targetPosition;

    void Start() override;
    void Update() override;

    // Buttons.
    void RestartGame();
    void GameOver();

    const ArcadeMode& Mode() const { return _mode; }
    LineUpObstacle* Newest() const;

private:
    void BuildBridge();
    void ClearBridge();
    void SpawnObstacle();
    void JudgeNewest();
    Engine::GameObject* MakeObstacle();
    void Dress(Engine::GameObject* block);
    void ShowBridge();
    Engine::Routine ShowingBridge();
    Engine::Routine NextBridge();
    void PlaceCamera(float x);

    ArcadeMode _mode;
};
