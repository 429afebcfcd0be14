#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class GameObject;
class Sprite;
class Toggle;
}  // namespace Engine

// The afterimage sequence memory training: a group of pictures from one random picture set shows and hides in turns
// at the difficulty's interval; at every hide a voice calls the next position and the set's category, until every
// position has been called.
class AS_Manager : public Engine::Component {
public:
    static constexpr const char* kSceneName = "AfterimageSpecialTrain";
    static constexpr const char* kDifficultyKey = "AfterimageSpecialTrainDiffent";
    static constexpr const char* kReadyVoice = "做好准备";
    static constexpr int kDifficulties = 3;

    struct Skin {
        std::string Name;
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    std::vector<Skin> Skins;
    VoiceList SoundClips;
    // One group of picture slots per difficulty; each group's children are its slots.
    std::vector<Engine::Handle<Engine::GameObject>> ImagesTran;
    Engine::Handle<Engine::AudioSource> SoundSource;
    Engine::Handle<Engine::GameObject> PanelMain, PanelGame, PanelSet, PanelOver, PanelChoose, PanelIntro;
    // One level tag per difficulty.
    Engine::Handle<Engine::GameObject> LeftTopLevelGroup;

    // The seconds between switches at a difficulty.
    static float IntervalOf(int difficulty);
    // The category voice of a picture set; empty for a set without one.
    static std::string CategoryOf(int skinsIndex);

    void Start() override;
    void Update() override;

    void SetTagLevel();
    // The play button of the menu.
    void OnPlayButtonOnClick();
    void SetDiffent(int diff);
    void StartInit();
    void ImageSwitch();
    void GameOver();
    // 1 opens the scene again on its menu, 0 straight into a new run.
    void LoadScene(int mian);
    void Toggle_Music(Engine::Toggle* toggle);

    int Difficulty() const { return _diff; }
    int SkinsIndex() const { return _skinsIndex; }
    int ImageIndex() const { return _imageIndex; }
    bool IsPlaying() const { return _isPlaying; }

private:
    Engine::Routine StartGameTran();
    Engine::Routine PlayNumber(int number);
    Engine::GameObject* Group() const;
    void PlayVoice(const std::string& name) const;

    int _diff = 0;
    int _skinsIndex = 0;
    int _imageIndex = 0;
    int _difficulty = 0;
    // The interval and the time since the last switch on the engine's microsecond clock, so a switch falls on the
    // exact frame its interval gives.
    int64_t _timerUs = 0;
    int64_t _timeUs = 0;
    int64_t _lastUs = 0;
    bool _isPlaying = false;
};
