#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CoursePause.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseSpawnClock.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/Fruit.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <string_view>
#include <vector>

class OHBasket;

namespace Engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
class Toggle;
}  // namespace Engine

// Orchard harvest: fruits fall from above and the basket catches them. The asked-for fruit scores, any other costs
// one of three lives, an asked-for fruit let fall costs a point. Four catches of it show and say its name, and after
// the clip and 1.5 s more another fruit is asked for. The third wrong catch ends the game.
class OHGameManager : public ComponentSingleton<OHGameManager> {
public:
    static constexpr const char* kBestKey = "OHHistoryScore";
    static constexpr int kLives = 3;
    static constexpr float kNameShownAfterClip = 1.5f;
    static constexpr float kSpawnAbove = 300.0f;
    static constexpr float kSpawnMargin = 50.0f;

    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SetPanel, OverPanel, GuidePanel;
    int Score = 0;
    int Health = kLives;
    Engine::Handle<Engine::Text> ScoreText, HealthText, EndScoreText, EndHistoryScoreText;
    std::vector<Fruit> fruits;
    Engine::Handle<Engine::Image> FruitIcon;
    Engine::Handle<Engine::GameObject> FruitTemplate;
    float MinSpawnInterval = 1.0f;
    float MaxSpawnInterval = 3.0f;
    int TargetFruitCount = 4;
    int ScorePerCollect = 2;
    int ScorePerMiss = -1;
    int DamagePerWrong = 1;
    Engine::Handle<OHBasket> Basket;
    Engine::Handle<Engine::AudioSource> GameAudioSource;
    std::shared_ptr<Engine::AudioClip> CollectClip, WrongClip, GameOverClip;
    Engine::Handle<Engine::Image> FruitNameDisplayImage;
    Engine::Handle<Engine::Image> ProgressFill;
    // The entry of `fruits` asked for; -1 before the first.
    int CurrentTargetFruit = -1;
    int CollectedCount = 0;
    bool isPlaying = false;
    // The one spawn routine: restarting it replaces its wait.
    CourseSpawnClock SpawnRoutine;
    std::vector<Engine::Handle<Engine::GameObject>> ActiveFruits;

    static FruitType GetFruitTypeByName(std::string_view name);

    void Start() override;
    void Update() override;

    void StartBtnOnClick();
    void StartGame();
    void SetBtnOnClick(bool open);
    void HomeBtnOnClick(bool isMain);
    void Toggle_Music(const Engine::Toggle* toggle);

    void SpawnFruit();
    void ReportCollect(FruitType type);
    void ReportMiss(FruitType type);

    bool IsOver() const { return _over; }
    // The name of a completed fruit is showing; the next is asked for when this runs out (it stands still while
    // paused).
    float CompletionLeft() const { return _completionLeft; }

private:
    void AskForFruit();
    void BeginCompletion();
    void EndCompletion();
    void End();
    void UpdateTexts();
    // The first entry of `fruits` of that type, or -1.
    int EntryOf(FruitType type) const;
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    bool _over = false;
    bool _completing = false;
    float _completionLeft = 0.0f;
    CoursePause _pause;
    int _shownScore = -1, _shownHealth = -1;
    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey);
};
