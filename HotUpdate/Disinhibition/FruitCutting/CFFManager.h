#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <string>
#include <vector>

class CFFKnife;

namespace Engine {
class AudioClip;
class AudioSource;
class Dropdown;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Fruit cutting: fruits slide from right to left past a knife; a tap anywhere swings it and a fruit it touches is
// cut for the difficulty + 1 points. A missed fruit costs one of three lives; the game is won when its countdown runs
// out. Its fruit set, last difficulty and best score are kept under the active scene's name, and in the scenes named
// with "All" every fruit is painted red or blue.
class CFFManager : public ComponentSingleton<CFFManager> {
public:
    // A fruit set: whole pictures and the half pictures in the same order.
    struct Skin {
        std::string Name;
        std::vector<std::shared_ptr<Engine::Sprite>> ZhengSprites, PianSprites;
    };
    struct Difficulty {
        std::string Name;
        float Speed = 0.0f;       // a fruit moves 10 x Speed world units per frame
        float Size = 1.0f;        // its scale
        float RandomTime = 1.0f;  // seconds between fruits
        float Countdown = 60.0f;  // seconds of play
    };

    static constexpr int kLives = 3;
    static constexpr const char* kSkinKey = "Skin";
    static constexpr const char* kDifficultyKey = "Difficulty";

    std::vector<Skin> Skins;
    std::vector<Difficulty> Difficultys;
    Engine::Handle<Engine::Transform> DifficultyTag, HpTran;
    Engine::Handle<Engine::GameObject> PanelMain, PanelDifficulty, PanelGame, PanelSet, PanelOver;
    Engine::Handle<Engine::GameObject> FruitObj;
    Engine::Handle<Engine::Text> TextGameScore, TextGameTime, TextOverScore, TextOverHistory;
    Engine::Handle<Engine::Dropdown> DropdownSkin;
    Engine::Handle<CFFKnife> Knife;
    Engine::Handle<Engine::AudioSource> SoundSource;
    std::shared_ptr<Engine::AudioClip> RespawnClips, WinClips, LoseClips, CountdownClips, DianClips;

    int _difficulty = 0;
    Difficulty _diffConfig;
    Skin _skinConfig;
    float _timer = 0.0f;
    float _countdown = 0.0f;
    bool _isRunning = false;
    int _score = 0;
    int _hp = kLives - 1;

    void SelectDifficulty();
    void StartGame(int difficulty);
    void LoadScene(bool isMain);
    void Toggle_Music(const Engine::Toggle* toggle);
    void OpenSet();
    void CloseSet();

    // The settings or the game-over panel is shown: fruits, spawning and the countdown stand still.
    bool IsHeld() const;
    // The key of a stored setting: the active scene's name followed by `word`.
    static std::string Key(const std::string& word);
    bool PaintsFruits() const { return _paints; }

    void Spawn();
    void AddCut();
    void LoseLife();
    void GameOver();

    void Start() override;
    void Update() override;

private:
    void ShowTime();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    int _course = 0;
    bool _paints = false;
    int _shownSeconds = -1;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
