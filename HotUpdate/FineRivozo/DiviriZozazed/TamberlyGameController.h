#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

namespace Tamberly {

// The maze runner's game scene: maze pieces (Escape) or enemy balls (Survival) coming towards the ball, the level
// ramp every 25 s of play up to level 10, pause, the music setting, the saved scores and the game-over panel. The
// level clock leaves paused time out; a split-screen scene draws its game kind afresh at each start and reloads
// itself 4 s of real time after the game over.
class TamberlyGameController : public Engine::Component {
public:
    static constexpr int kMaxLevel = 10;
    static constexpr int kEscape = 0;
    static constexpr int kSurvival = 1;
    static constexpr const char* kGameModeKey = "TamberlyGameMode";
    static constexpr float kBallInterval = 0.35f;
    static constexpr float kMinCloneInterval = 0.3f;
    static constexpr float kReloadSeconds = 4.0f;

    static inline int gameMode = kEscape;
    static inline float moveSpeed = 1.2f;
    static inline float cloneInterval = 2.0f;
    static inline int currentLevel = 1;
    static inline bool gameOver = false;
    static inline bool isPaused = false;
    static inline float pauseTime = 0.0f;

    // Scene data.
    float levelJump = 25.0f;
    float levelStartTime = 0.0f;
    Engine::Vector3 startPoint;
    bool gameOverFlag = false;
    std::shared_ptr<Engine::AudioClip> levelAdvanceSfx, gameoverSfx;
    Engine::Handle<Engine::AudioSource> audioSource;
    Engine::Handle<Engine::Toggle> ToggleMusic;
    bool createMaze = true;
    bool createEnemyBall = true;
    std::vector<Engine::Handle<Engine::GameObject>> maze, EnemyBall;
    Engine::Handle<Engine::GameObject> gameOverPlane, pausePlane;
    Engine::Handle<Engine::GameObject> player;
    Engine::Handle<Engine::Text> scoreText, bestScoreText;
    bool PauseOnce = false;
    Page currentPage = Page::PLAY;

    // What a frame adds to the score at `level`: the whole part of level times log2(level + 1).
    static int PointsPerFrame(int level);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void PauseGame();
    void UnPauseGame();
    void ClickOnRestartButton();
    void ClickOnMenuButton();
    void ButtonAudio();

    void SetAudio();
    void saveScore();
    void DisplayEndScore();

private:
    void LevelCheck();
    void ShowPausePanel(bool shown);
    Engine::Routine SpawnMaze();
    Engine::Routine SpawnEnemyBall();
    Engine::Routine ReloadLater();

    std::string _scene;
};

}  // namespace Tamberly
