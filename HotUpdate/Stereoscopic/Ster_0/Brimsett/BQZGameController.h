#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZLevel.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPowerup.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZSpawn.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

namespace BrimsettGame {

class BQZPlayer;

// The arena's controller, on the object tagged "GameController": it walks the player's target to the touched point
// (or steps it with the arrow keys) inside the arena, spawns items every itemDelay and enemies every enemyDelay up
// to the level's limit from weighted tables, counts the score up on its label, raises the level with the score,
// runs the power-ups and ends the run when the player dies. Pause stops time itself (time scale 0).
class BQZGameController : public Engine::Component {
public:
    static constexpr const char* kHistoryKey = "BrimsettHistory";
    static constexpr const char* kHistoryLabel = "历史最佳：{0}";
    static constexpr const char* kLevelLabel = "第{0}关";
    // How far a key step sets the target from the player.
    static constexpr float kKeyStep = 0.2f;

    // Left x, far z, right x, near z.
    std::array<float, 4> gameAreaLimits{-6.0f, 6.0f, 6.0f, -2.0f};
    Engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    bool usingMouse = false;
    Engine::Handle<Engine::GameObject> playerObject;
    Engine::Handle<Engine::Transform> startPosition;

    std::vector<BQZLevel> levels;
    int currentLevel = 0;
    int enemyLimit = 3;
    int enemyCount = 0;

    std::vector<BQZSpawn> enemies, items;
    std::vector<Engine::Handle<Engine::GameObject>> enemyList, itemsList;
    float enemyDelay = 1.0f, enemyDelayCount = 0.0f;
    float itemDelay = 1.0f, itemDelayCount = 0.0f;

    std::vector<BQZPowerup> powerups;

    float score = 0.0f;
    float scoreCount = 0.0f;
    float scoreMultiplier = 1.0f;
    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<Engine::Image> progressCanvas;

    float startDelay = 1.0f;
    bool isGameOver = true;
    bool isPaused = false;

    Engine::Handle<Engine::AudioSource> soundSource;
    std::shared_ptr<Engine::AudioClip> soundLevelUp;

    Engine::Handle<Engine::GameObject> PanelMain, PanelGame, PanelSet, PanelOver;
    Engine::Handle<Engine::Text> TextOverScore, TextOverHistory, TextGameLevl;

    void Start() override;
    void Update() override;

    // Operations called by name.
    void ChangeScore(int changeValue);
    void SetScoreMultiplier(int setValue);
    void SetSpeedMultiplier(float setValue);
    void RescalePlayer(float setValue);
    void ToggleImmortal();
    void ToggleKiller();
    void SetGiant(float setValue);
    void LevelUp();
    void ActivatePowerup(int powerupIndex);

    // Buttons and toggles.
    void StartGame();
    void Pause();
    void Unpause();
    void Restart();
    void LoadScene(bool mian);
    void LoadSceneMain() { LoadScene(true); }
    void LoadScenePlay() { LoadScene(false); }
    void Toggle_Music(Engine::Toggle* toggle);

    void GameInit();
    void GameOver();
    void UpdateScore();
    void UpdateLevel();
    void LevelUpEffect();
    // A copy of a weighted draw from `list` at a random place of the arena; null for an empty list.
    Engine::GameObject* Spawn(const std::vector<Engine::Handle<Engine::GameObject>>& list);
    BQZPlayer* Player() const;

private:
    Engine::Routine PowerupRoutine(int index);
    void ReadInput();
    void SendToPlayer(const char* name, float value, bool withValue);
    static void Weigh(const std::vector<BQZSpawn>& table, std::vector<Engine::Handle<Engine::GameObject>>& list);

    int _shownScore = -1;
};

}  // namespace BrimsettGame
