#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

class FingertipEscapeCharactor;
class FingertipEscapeObstacle;

// The manager of a fingertip-escape scene: states and panels, spawning of enemies, keys and bar pairs, their pools,
// the level, the score and the best score. The scene sets the scene data below before the manager's creation step.
//
// The mode is the scene name taken at creation: plain unless coloured ("FingertipEscape" plain, "BreakEncirclement"
// red and blue, any other name red and green). In the coloured modes the player at every reset, each enemy and key
// every time it is placed and both bars of a pair every time the pair is placed get a new mix of red and the
// mode's second colour.
//
// A restart or the home button clears the run in place; the level, the maxima, the speeds and the spawn intervals
// carry on, so a new run continues at the difficulty the previous one reached.
class FingertipEscapeGameManager
    : public ComponentSingleton<FingertipEscapeGameManager, SingletonCreation::StoreSelf, SingletonLookup::FindLazily> {
public:
    // One bar pair: the first bar (index 0) and the second (index 1).
    struct ObstaclePair {
        Engine::Handle<FingertipEscapeObstacle> First;
        Engine::Handle<FingertipEscapeObstacle> Second;
        friend bool operator==(const ObstaclePair&, const ObstaclePair&) = default;
    };

    // Clip indices of `audioClips`.
    static constexpr int kClipEnemyActive = 0;
    static constexpr int kClipKeyLost = 1;
    static constexpr int kClipHit = 2;
    static constexpr int kClipKeyGet = 3;
    static constexpr int kClipButton = 4;

    // The bar-pair placement draws at most this often; on a screen too small for the gaps the pair goes back to
    // the pool instead of drawing for ever.
    static constexpr int kObstaclePlaceTries = 100;
    // Spawn points closer than the safe radius to the player are drawn again, at most this often.
    static constexpr int kSpawnPointTries = 10;
    // No spawn interval goes below this however high the level.
    static constexpr float kMinCreateInterval = 1.0f;
    // Effect frames shown, and for how long each (game time).
    static constexpr int kEffectFrames = 3;
    static constexpr float kEffectFrameSeconds = 0.3f;
    // Between the enemies of a ring (game time).
    static constexpr float kRingStepSeconds = 0.5f;
    // Renaming a bar keeps at most this many characters of its name.
    static constexpr size_t kObstacleNameKeep = 9;

    static const ArcadeModeTable& Modes();
    // The first nine characters of `name`, "  1" or "  2" (first or second bar) and the direction number.
    static std::string ObstacleName(const std::string& name, int index, int direction);

    // Static counters of the object names (launch enemies, bar pairs, effects); they outlive the scene.
    static inline int num = 0;
    static inline int _obsNum = 0;
    static inline int _effectNum = 0;

    // ---- Scene data.
    std::vector<std::shared_ptr<Engine::Sprite>> PlayerSpritesList;
    // Entry 0: the follow enemy; entry 1: the launch enemy.
    std::vector<std::shared_ptr<Engine::Sprite>> EnemySpritesList;
    std::vector<std::shared_ptr<Engine::Sprite>> EffectSpritesList;
    // Inactive templates; clones stay hidden until they are placed.
    Engine::Handle<Engine::GameObject> PlayerPre, EnemyPre, KeyPre, obstaclePre;
    Engine::Handle<Engine::GameObject> StartUI, GameUI, SetPanel, EndUI;
    Engine::Handle<Engine::Text> GameScoreText, OverUIScoreText, OverUIHighScoreText;
    Engine::Handle<Engine::AudioSource> audioSource;
    // By index: enemy active, key lost, player hit or follow enemy destroyed, key collected, button.
    std::vector<std::shared_ptr<Engine::AudioClip>> audioClips;
    // The camera that looks at the origin; the main camera when unset.
    Engine::Handle<Engine::Camera> SceneCamera;

    // ---- Run values read by the movers.
    float Speed = 5.0f;
    float ObstacleSpeed = 2.0f;
    int AddScore = 1;
    // The world point of the screen's top-right corner: the visible area is -W..W by -H..H.
    Engine::Vector2 ScreenToWorldSizeDiv2;
    // The bar length L.
    float ObstacleLen = 0.0f;

    void OnCreated() override;
    void Update() override;

    FingertipEscapeGameState CurrentState() const { return _flow.State(); }
    bool IsPlaying() const { return _flow.IsPlaying(); }
    // Stores the state and shows its panels; entering GameOver fills the over panel and then clears the run.
    void ChangeState(FingertipEscapeGameState state);
    void SetScore(int score, bool isAdd);
    void PlayAudio(int index);
    void PlayEffect(Engine::Vector3 position);
    // The player's position, or the origin when there is no player.
    Engine::Vector3 GetPosition() const;
    // Kind 0 (a launch enemy) or 1 (a bar) beyond the screen by more than one bar length goes back to its pool.
    void CalculateRangeToReturn(int kind, Engine::GameObject* obj);
    void ReturnKeyPool(Engine::GameObject* key);
    void ReturnEnemyPool(Engine::GameObject* enemy);
    void ReturnObstaclePool(FingertipEscapeObstacle* bar);
    // A screen point in pixels on the plane z = 0.
    Engine::Vector3 ScreenToWorld(Engine::Vector2 screenPoint) const;

    // ---- Handlers bound in the scene.
    void OnClickAudioToggle(Engine::Toggle* toggle);
    void OnClickSeting();
    void OnClickResume();
    void OnClickRestart();
    void OnClickGoHome();
    void OnClickBtnAudio();

    // ---- What the run holds, for the movers, the scene and tests.
    const ArcadeMode& Mode() const { return _mode; }
    const std::string& SceneName() const { return _sceneName; }
    int Level() const { return _level; }
    int Score() const { return _score; }
    int MaxEnemyCount() const { return _maxEnemyCount; }
    int MaxKeyCount() const { return _maxKeyCount; }
    int MaxObstacleCount() const { return _maxObstacleCount; }
    float EnemyCreateTimer() const { return _enemyCreateTimer; }
    float KeyCreateTimer() const { return _keyCreateTimer; }
    float ObstacleCreateTimer() const { return _obstacleCreateTimer; }
    float LevelUpTimer() const { return _levelUpTimer; }
    float SafeRadius() const { return _safeRadius; }
    float SafeDistance() const { return _safeDistance; }
    float SafeObstaclesDistance() const { return _safeObstaclesDistance; }
    Engine::GameObject* Player() const { return _player.Get(); }
    Engine::GameObject* EnemyFollow() const { return _enemyFollow.Get(); }
    const std::vector<Engine::Handle<Engine::GameObject>>& EnemyPoolList() const { return _enemyPoolList; }
    const std::vector<Engine::Handle<Engine::GameObject>>& EnemyExistsList() const { return _enemyExistsList; }
    const std::vector<Engine::Handle<Engine::GameObject>>& KeyPoolList() const { return _keyPoolList; }
    const std::vector<Engine::Handle<Engine::GameObject>>& KeyExistsList() const { return _keyExistsList; }
    const std::vector<ObstaclePair>& ObstaclePoolList() const { return _obstaclePoolList; }
    const std::vector<ObstaclePair>& ObstacleExistsList() const { return _obstacleExistsList; }
    Engine::GameObject* EffectParent() const { return _effectParent.Get(); }

private:
    void TakeMeasures();
    Engine::Transform* Container(const char* name);

    void EnemySpawn(float dt);
    void KeySpawn(float dt);
    void ObstacleSpawn(float dt);
    void LevelStep(float dt);

    Engine::GameObject* TakeLaunchEnemy();
    Engine::GameObject* ReadyFollowEnemy();
    Engine::GameObject* TakeKey();
    Engine::Routine Ring(int count);
    Engine::Routine Effect(Engine::Vector3 position);
    // Takes a pair and places it; false when no placement fitted and the pair went back to the pool.
    bool TakeObstaclePair();
    bool PlaceObstaclePair(const ObstaclePair& pair);

    void PlaceObject(Engine::GameObject* obj);
    Engine::Vector3 SpawnPoint() const;
    Engine::GameObject* CreateMover(const Engine::Handle<Engine::GameObject>& templ, Engine::Transform* parent);
    Engine::GameObject* CreateEnemy(int spriteIndex, Engine::Transform* parent);
    void ResetPlayer();
    void FillOverPanel();
    void ResetGame();
    void DestroyAll(std::vector<Engine::Handle<Engine::GameObject>>& objects);
    Engine::Vector3 OffScreenPoint() const;

    ArcadeFlow<FingertipEscapeGameState> _flow{FingertipEscapeGameState::Menu, FingertipEscapeGameState::Playing,
                                               FingertipEscapeGameState::Seting};
    ArcadeBestScore _best = ArcadeBestScore::SceneHighScore();
    ArcadeMode _mode;
    std::string _sceneName;

    float _safeRadius = 0.0f;
    float _safeDistance = 0.0f;
    float _safeObstaclesDistance = 0.0f;
    float _obstacleMinDistanceRangeY = 0.0f, _obstacleMaxDistanceRangeY = 0.0f;
    float _obstacleMinDistanceRangeX = 0.0f, _obstacleMaxDistanceRangeX = 0.0f;
    float _obstacle1LowRange = 0.0f, _obstacle1HighRange = 0.0f;
    float _obstacle2LowRange = 0.0f, _obstacle2HighRange = 0.0f;
    float _obstacle1LeftRange = 0.0f, _obstacle1RightRange = 0.0f;
    float _obstacle2LeftRange = 0.0f, _obstacle2RightRange = 0.0f;

    int _level = 1;
    int _score = 0;
    float _levelUpTimer = 20.0f;
    float _levelUpCount = 0.0f;
    int _maxEnemyCount = 15;
    float _enemyCreateTimer = 8.0f;
    float _enemyCreateCount = 0.0f;
    int _maxKeyCount = 5;
    float _keyCreateTimer = 5.0f;
    float _keyCreateCount = 0.0f;
    int _maxObstacleCount = 30;
    float _obstacleCreateTimer = 4.0f;
    float _obstacleCreateCount = 0.0f;

    Engine::Handle<Engine::GameObject> _player;
    Engine::Handle<Engine::GameObject> _enemyFollow;
    std::vector<Engine::Handle<Engine::GameObject>> _enemyPoolList, _enemyExistsList;
    std::vector<Engine::Handle<Engine::GameObject>> _keyPoolList, _keyExistsList;
    std::vector<ObstaclePair> _obstaclePoolList, _obstacleExistsList;
    Engine::Handle<Engine::GameObject> _enemyParent, _enemyFollowParent, _keyParent, _obstacleParent, _effectParent;
    bool _warnedNoFit = false;
};
