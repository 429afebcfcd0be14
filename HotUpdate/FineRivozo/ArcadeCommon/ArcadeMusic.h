#pragma once

#include <string>

namespace Engine {
class Toggle;
}

// The music toggle of the settings panels and the remembered music setting. The toggle governs the global listener
// volume, which every sound of the scene follows: on is 1, off is 0. Games that remember the setting store 1 or 0
// under their music key at each change (a key never written counts as on) and apply it when the scene starts.
//
//   void OnClickMusicToggle(Engine::Toggle* toggle) { ArcadeMusic::OnToggle(toggle); }          // not remembered
//   void AudioControll() { ArcadeMusic::OnToggle(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey()); }
//   void SetAudio() {
//       ArcadeMusic::SetAudio(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey(),
//                             ArcadeMusic::Read::ZeroIsOff, ArcadeMusic::WhenOn::LeaveAsIs);
//   }
//
// A game that does not remember the setting only sets the volume, so after a reload of its own scene the volume is
// whatever it was when the scene was left while the toggle shows its scene default; entering from a course card
// sets it back to 1.
class ArcadeMusic {
public:
    ArcadeMusic() = delete;

    static constexpr int kOn = 1;
    static constexpr int kOff = 0;
    static constexpr const char* kAudioSuffix = "Audio";

    // Which stored values mean "on" at scene start.
    enum class Read {
        ZeroIsOff,    // only a stored 0 is off (missing counts as on)
        OnlyOneIsOn,  // only a stored 1 is on (missing counts as on too: it reads as 1)
    };
    // What SetAudio does when the setting reads on. Off always turns the toggle off and the volume to 0.
    enum class WhenOn {
        LeaveAsIs,          // toggle and volume stay as the scene has them
        ToggleOn,           // the toggle shows on, the volume is not touched
        ToggleAndVolumeOn,  // the toggle shows on and the volume becomes 1
    };

    // The active scene's name followed by "Audio".
    static std::string SceneAudioKey();

    // The global volume: 1 when on, 0 when off.
    static void SetVolume(bool on);
    // The toggle handler: sets the volume and, with a key, stores 1 or 0 under it.
    static void OnToggle(bool on, const std::string& key = {});
    // Reads the toggle's value; a null toggle does nothing.
    static void OnToggle(const Engine::Toggle* toggle, const std::string& key = {});

    static int Stored(const std::string& key);
    static bool IsStoredOn(const std::string& key, Read read);
    // The scene-start step. Sets the toggle without raising its change event, so the handler bound to it does not
    // run (and store) on the way. A null toggle only affects the volume. Returns whether the setting reads on.
    static bool SetAudio(Engine::Toggle* toggle, const std::string& key, Read read, WhenOn whenOn);
};
