#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class MeshRenderer;
struct Quaternion;
class Text;
}  // namespace Engine

namespace Ostrovane {

// The corridor flight's game scene: spawn ticks of doors, top layers and lasers, the level ramp every 15 s up to
// level 10, the game-over slide and panel, the saved scores and the scene changes by mode. The statics are what the
// rest of the game reads; the creation step sets them afresh, so every load of the game scene starts a new run.
//
// Spawning follows played time (paused seconds are left out), the level ramp follows the scene clock, so level-ups
// that fell due during a pause come one per frame after it.
class OQVGameController : public Engine::Component {
public:
    static constexpr int kMaxLevel = 10;
    static constexpr float kLaserFromSeconds = 26.5f;
    static constexpr float kGameOverZ = -16.0f;
    static constexpr float kPanelBelowZ = -7.5f;
    static constexpr float kGameOverHeight = 1.5f;

    static inline float moveSpeed = 1.2f;
    static inline float cloneInterval = 6.0f;
    static inline int current_level = 1;
    static inline bool gameOver = false;
    static inline bool isStopGame = false;
    static inline float closeSpeedScale = 0.3f;
    static inline float closeTwinSpeedScale = 0.3f;
    static inline float moveSpeedScale = 0.6f;

    // Scene data.
    float levelJump = 15.0f;
    float levelStartTime = 0.0f;
    float startTime = 1.0f;
    float stopTime = 0.0f;
    bool gameOverFlag = false;
    Engine::Vector3 startPoint;
    bool createDoor = true;
    bool createLaser = true;
    bool createVisualLayer = true;
    std::vector<Engine::Handle<Engine::GameObject>> doorArrayLeft, doorArrayRight, TwinDoorArray, laserArray,
        visualArrays;
    std::shared_ptr<Engine::AudioClip> levelAdvanceSfx, gameOverSfx;
    Engine::Handle<Engine::AudioSource> audioSource;
    Engine::Handle<Engine::GameObject> gameOverPlane;
    Engine::Handle<Engine::GameObject> player;
    Engine::Handle<Engine::Text> bestScoreText, newScoreText;
    bool isOpenGameEndPanel = false;

    // A game scene's menu scene (true, false), a menu scene's game scene (false, true); anything else, and any name
    // outside the three modes, is the active scene itself.
    static std::string GetSceneName(bool isInGame, bool isToGame);
    // The second colour of a scene's paint: blue in "VaradGame", green in "RainNightGame", none elsewhere.
    static std::optional<Engine::Color> SecondColour(std::string_view sceneName);
    // The second colour with chance 6 in 10, else red, on the renderer's own material. Nothing without a colour.
    static void PaintRenderer(Engine::MeshRenderer* renderer, Engine::Color second);
    // Paints each direct child of `go` that has a mesh renderer (not `go` itself, nothing deeper), each drawing for
    // itself; nothing in a scene without a second colour or whose name holds "Ostrovane".
    static void ChangeAllChildColor(Engine::GameObject* go);
    // What a frame adds to the score at `level`: level times the whole part of log2(level + 1).
    static int PointsPerFrame(int level);
    // A door's wait before it closes: drawn between `bound` and the whole-number quotient of 1 by the current level
    // (1 at level 1, 0 from level 2 on), in whichever order the two come.
    static float DrawOpenDelay(float bound);
    // One of `templates`, each as likely (null when there are none). Spawns draw the template before the place.
    static const Engine::GameObject* PickTemplate(const std::vector<Engine::Handle<Engine::GameObject>>& templates);

    void Awake() override;
    void Update() override;

    // Game-over panel.
    void ClickOnMenuButton();
    void ClickOnRestartButton();
    void CloseGameEndPanel() { isOpenGameEndPanel = false; }

    void SaveScore();
    // The stored keys of the active scene.
    static std::string BestScoreKey();
    static std::string LastScoreKey();

private:
    void SpawnTick();
    void SpawnDoor();
    void LevelCheck();
    void FillGameOverTexts();
    Engine::GameObject* Place(const Engine::GameObject* original, Engine::Vector3 position,
                              const Engine::Quaternion& rotation);
    Engine::Routine VisualLayer();
    Engine::Routine Laser();
    Engine::Routine GameOverSequence();
};

}  // namespace Ostrovane
