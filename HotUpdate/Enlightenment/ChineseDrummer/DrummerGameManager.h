#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Random.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerTextData.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <utility>
#include <vector>

class DrummerCharacter;

namespace Engine {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// The drummer: a word bubble appears near the top every 4 s and glides towards the drum; a drum tap while a bubble
// is over the drum pops the oldest such bubble, says its word and gives 5 points; a bubble that arrives unhit costs one
// of three lives. Restart and home reload the scene, restart straight into play.
class DrummerGameManager : public ComponentSingleton<DrummerGameManager> {
public:
    static constexpr float kFirstSpawn = 1.0f;
    static constexpr float kResumeSpawn = 3.0f;
    static constexpr float kSpawnEvery = 4.0f;
    static constexpr float kHitShown = 0.2f;
    static constexpr int kHitScore = 5;
    static constexpr int kLives = 3;

    // Set by restart: the next load of the scene starts the game at once.
    static inline CourseStartFlag _isRestart{false};

    DrummerTextData TextData;
    Engine::Handle<Engine::RectTransform> Drum;
    Engine::Handle<Engine::Image> PlayerImage;
    std::shared_ptr<Engine::Sprite> PlayerSpriteNormal, PlayerSpriteHit;
    Engine::Handle<Engine::GameObject> Character;
    Engine::Handle<Engine::Transform> CharacterParent;
    Engine::Handle<Engine::Text> GameScoreText, OverScoreText, OverBestScoreText;
    std::vector<Engine::Handle<Engine::GameObject>> Lifes;
    Engine::Handle<Engine::GameObject> MainPanel, OverPanel, SetPanel;
    Engine::Handle<Engine::AudioSource> Source;
    std::shared_ptr<Engine::AudioClip> HitClip, MissClip;

    std::vector<Engine::Handle<DrummerCharacter>> _characters;
    std::vector<DrummerTextData::TextData> _shuffleTextDatas;
    int _score = 0;
    int _lifes = kLives;
    size_t _curIndex = 0;

    bool IsGaming() const { return _isGaming; }

    void StartGame();
    void HitDrum();
    void BtnPause(bool isPause);
    void BtnRestart(bool isStart);
    void AudioControll(const Engine::Toggle* toggle);
    void SpawnCharacters();
    void RemoveCharacter(DrummerCharacter* character, bool isHit);
    void GameOver();

    // Fisher-Yates on a copy: the array passed in stays as it is.
    template <class T>
    static std::vector<T> GetShuffledArray(const std::vector<T>& array) {
        std::vector<T> copy = array;
        for (size_t i = copy.size(); i-- > 1;) {
            std::swap(copy[i], copy[size_t(Engine::Random::RangeInclusive(0, int(i)))]);
        }
        return copy;
    }

    void Start() override;
    void Update() override;

private:
    void ShowNormalDrummer();
    void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);

    bool _isGaming = false;
    bool _over = false;
    // What a pause found, so closing the settings resumes only a game that was in play.
    bool _pausedWhileGaming = false;
    float _hitShownLeft = 0.0f;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
