#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeStartFlag.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

// Food shopping: objects drop from the top and the catcher at the bottom takes them. Food (tag "Respawn") scores 5
// when its name holds a "5", else 1; a forbidden object (tag "Finish") caught ends the game; each food that falls past
// costs one of 8 lives. Spawns come faster while the score stays a multiple of 5. One scene per mode: a name holding
// "MagicalAdventurer" paints red or blue, "RescueOperation" red or green, any other name is plain.
//
// Start panel -> play <-> paused; no lives left or a forbidden catch -> over panel. Restart reloads the scene straight
// into play (the start flag stays set), home reloads it onto the start panel.
class FoodGameManager : public ComponentSingleton<FoodGameManager, SingletonCreation::FirstWins> {
public:
    static constexpr int kLives = 8;
    static constexpr float kStartSpeed = 2.5f;
    static constexpr float kSpeedStep = 0.1f;
    // Without a floor the interval would reach zero and an object would come every frame.
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kSpawnY = 5.5f;
    static constexpr float kSpawnHalfWidth = 4.8f;
    static constexpr const char* kFoodTag = "Respawn";
    static constexpr const char* kForbiddenTag = "Finish";

    static const ArcadeModeTable& Modes();

    // The current score, static so that every component reaches it; 0 at scene start.
    static inline int score = 0;
    static inline ArcadeStartFlag isStart;

    // Scene data.
    std::vector<Engine::Handle<Engine::GameObject>> objects;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SettingPanel, OverPanel;
    Engine::Handle<Engine::Text> LostFoodText, OverCurrentScore, OverBestScore, scoreLabel;
    Engine::Handle<Engine::Toggle> ToggleMusic;

    int lostFood = kLives;
    bool IsOver = false;
    bool isPause = false;
    // Seconds between two spawns.
    float speed = kStartSpeed;

    void OnCreated() override;
    void Start() override;

    int LostFood() const { return lostFood; }
    // Stores and shows the lives left; none left ends the game.
    void SetLostFood(int value);
    int Score() const { return score; }
    void SetScore(int value);

    // Buttons.
    void ButtonStartGame();
    void ButtonHome(bool isRestart);
    void ButtonSetting(bool isPaused);
    void AudioControll();

    void GameOver();
    void CreateObjects();

    const ArcadeMode& Mode() const { return _mode; }

private:
    ArcadeMode _mode;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
