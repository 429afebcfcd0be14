#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CoursePause.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseSpawnClock.h"
#include "HotUpdate/Enlightenment/AdventureLand/Tones.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

class ALPlayerController;

namespace Engine {
class AudioClip;
class AudioSource;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Adventure land: items slide in from the right at an upper or a lower height every 1 to 3 s; a tone the character
// meets scores 10 and sounds, a bomb costs one of three lives and knocks the character back; the third bomb ends
// the game.
class ALGameManager : public ComponentSingleton<ALGameManager> {
public:
    static constexpr const char* kBestKey = "ALHistoryScore";
    static constexpr float kBombScale = 0.75f;

    Engine::Handle<Engine::GameObject> itemTemplates;
    Engine::Handle<Engine::Transform> upperSpawnPoint, lowerSpawnPoint;
    float minSpawnInterval = 1.0f;
    float maxSpawnInterval = 3.0f;
    std::vector<Tones> tones;
    Engine::Handle<ALPlayerController> alPlayer;
    Engine::Handle<Engine::Text> scoreText, healthText, overScoreText, overHistoryScoreText;
    Engine::Handle<Engine::GameObject> gameOverPanel, MainPanel, GamePanel, SetPanel, GuidancePanel;
    std::shared_ptr<Engine::Sprite> BombSprite;
    std::shared_ptr<Engine::AudioClip> BombClip, StartGameClip, GetItemClip;
    Engine::Handle<Engine::AudioSource> Source;
    int score = 0;
    bool isGameActive = true;
    bool isPlaying = false;
    std::vector<Engine::Handle<Engine::GameObject>> activeItems;
    // The one spawn routine: restarting it replaces its wait.
    CourseSpawnClock currRoutine;

    void Start() override;
    void Update() override;

    void OpenGameInit();
    void StartGame();
    void SetBtnOnClick(bool open);
    void HomeBtnOnClick(bool isMain);
    void Toggle_Music(const Engine::Toggle* toggle);

    void SpawnItem();
    // A tone met: its score, the pick-up sound, and the tone itself once as long as the tone lasts has passed.
    void CollectTone(int value, const std::shared_ptr<Engine::AudioClip>& tone);
    void ShowLives();
    void End();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

private:
    Engine::Routine ToneRoutine(std::shared_ptr<Engine::AudioClip> tone);

    CoursePause _pause;
    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey);
};
