#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <cstdint>
#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Toggle;
}  // namespace Engine

// The flashing of the afterimage enhancement and improvement trainings: light phases that show pictures, each
// followed by a dark phase under a black mask, for 120 s of training time. The settings panel stops the time and
// holds the next light phase; the end comes at the first light phase that finds the time up.
class FlashTraining : public Engine::Component {
public:
    static constexpr float kTrainingSeconds = 120.0f;

    Engine::Handle<Engine::GameObject> PanelMain, PanelGame, PanelSet, PanelOver, PanelIntro;
    Engine::Handle<Engine::AudioSource> SoundSource;
    // Played at the start of every light phase.
    std::shared_ptr<Engine::AudioClip> Clip;
    float IntervalLight = 1.0f;
    float IntervalDark = 1.0f;
    Engine::Handle<Engine::GameObject> BlackMask;

    void Update() override;

    // Sets GameStatic::IsGameMain to `main` and reloads the active scene: the start panel, or a new run at once.
    void LoadScene(bool main);
    void Toggle_Music(Engine::Toggle* toggle);

    float TrainingTime() const { return static_cast<float>(_timeUs) * 1e-6f; }
    bool IsPlaying() const { return _isPlaying; }

protected:
    // Whether the scene starts straight into play: after a replay, or in a split-screen scene.
    static bool StartsAtOnce();
    // The game panel replaces the start and introduction panels and the flashing begins.
    void BeginFlashing();
    // The pictures of a light phase.
    virtual void ShowLight() = 0;

private:
    Engine::Routine Flashing();
    bool SettingsShown() const;

    // On the engine's microsecond clock, so the end falls on the exact frame 120 s give.
    int64_t _timeUs = 0;
    int64_t _lastUs = 0;
    bool _isPlaying = false;
};
