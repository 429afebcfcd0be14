#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Sprite;
class Toggle;
}  // namespace Engine

// Tap-to-fly's scene flow, spawning, flap animation and music. Three modes by the scene's name, tested in order:
// "RorozaRarud", "ZuvuzAvivar", anything else ("RarezuvizEdevezoz"); each has its menu and game scene, its music key
// and its best-score key, except that every split-screen ("VR") scene shares one best-score key. Only a name holding
// "RarezuvizEdevezoz" paints the flyer.
//
// Menu scene -> game scene: flying -> a "Finish" contact -> game-over panel after 1 s -> restart (the same scene),
// menu, or in a split-screen scene an automatic reload 4 s later.
class RorozaRarudGameManager : public Engine::Component {
public:
    struct Mode {
        std::string Menu;
        std::string Game;
        std::string MusicKey;
        std::string BestKey;
    };
    static constexpr const char* kSplitScreenBestKey = "RorozaRarudBestScoreVR";
    static constexpr const char* kPaintedWord = "RarezuvizEdevezoz";
    static constexpr float kFlapSeconds = 0.8f;
    static constexpr float kReloadSeconds = 4.0f;
    static constexpr int kObstacleCount = 8;
    // The flyer's two colours, set exactly as they stand (above 1, not scaled to 0..1).
    static constexpr Engine::Color kFlyerRed{255.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kFlyerGreen{0.0f, 191.0f, 0.0f, 1.0f};

    static const Mode& ModeOf(std::string_view sceneName);
    static std::string BestKeyOf(std::string_view sceneName);
    static bool IsSplitScreen(std::string_view sceneName);

    // Both false when a game scene starts.
    static inline bool isPause = false;
    static inline bool isOver = false;

    // Scene data (the menu scenes have no flyer and no obstacles).
    float maxTime = 1.5f;
    float timer = 0.0f;
    int chooseObstacle = 0;
    std::vector<Engine::Handle<Engine::GameObject>> Obstacles;
    std::shared_ptr<Engine::Sprite> SpritePlayer1, SpritePlayer2, SpritePlayer3;
    Engine::Handle<Engine::GameObject> Player;
    Engine::Handle<Engine::Toggle> ToggleMusic;
    Engine::Handle<Engine::GameObject> imageOver;

    void Start() override;
    void Update() override;

    // Buttons.
    void Play();
    void Menu();
    void RestartGame();
    void Pause();
    void Resume();
    void ButtonMusic();

    void SetMusic();
    void GameOver();
    bool IsGameScene() const { return Player.Alive() || !Obstacles.empty(); }

private:
    Engine::Routine Flap();
    Engine::Routine ReloadLater();
    void ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    std::string _scene;
};
