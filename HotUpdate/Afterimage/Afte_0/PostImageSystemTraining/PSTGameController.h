#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Sprite;
class Toggle;
}  // namespace Engine

// The timed picture show: one picture of the chosen skin at a time, each shown twice for 3 s on white with 2 s of
// black after it, for 120 s from the moment the pictures are at hand; the show goes on silently behind the end panel
// until it is back at its first picture.
class PSTGameController : public Engine::Component {
public:
    static constexpr const char* kSkinKey = "PSTDropdownSkin";
    static constexpr const char* kIntroVoice = "后像音频";
    static constexpr const char* kFlipVoice = "Flip";
    static constexpr const char* kEndVoice = "训练完成";
    static constexpr float kTrainingSeconds = 120.0f;

    Engine::Handle<Engine::GameObject> MainPanel, StartPanel, GamePanel, OverPanel;
    Engine::Handle<Engine::AudioSource> audioSource;
    VoiceList SoundClips;
    // The skin's pictures in showing order.
    std::vector<std::shared_ptr<Engine::Sprite>> Skins;
    Engine::Handle<Engine::Image> Item;
    Engine::Handle<Engine::Image> BlackPanel;
    Engine::Handle<Engine::Toggle> ToggleMusic;
    SkinPicker Picker{{.StoredKey = kSkinKey, .ByNames = false, .LogFailure = false}};
    float TotalTime = kTrainingSeconds;
    bool isGame = false;
    // The next start of the scene begins the show at once (a replay); one per process.
    static inline bool isStart = false;
    float showDuration = 3.0f;
    float hideDuration = 2.0f;
    std::string abName;
    bool isABLoaded = false;

    void Start() override;
    void Update() override;

    // The main panel's button: stores the skin, loads it and opens the start panel with its voice.
    void InitGame();
    // The start panel's button.
    void StartGame();
    // With `main` false the scene opens straight into a new show; then the scene is loaded again.
    void ButtonHome(bool main);
    void ButtonMusic();
    std::shared_ptr<Engine::AudioClip> GetSoundCilp(const std::string& name) const;

    bool ShowRunning() const { return _showRunning; }

private:
    void StartAtOnce();
    void SkinBundleRequest();
    Engine::Routine Show();
    void PlayOneShot(const std::string& name) const;

    bool _showRunning = false;
    // TotalTime on the engine's microsecond clock, so the end falls on the exact frame 120 s give.
    int64_t _leftUs = 0;
    int64_t _lastUs = 0;
};
