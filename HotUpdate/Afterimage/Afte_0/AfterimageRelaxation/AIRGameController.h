#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <string>

namespace Engine {
class AudioSource;
class Dropdown;
class GameObject;
class Toggle;
class VideoPlayer;
}  // namespace Engine

class LoadVideoUrl;

// The afterimage relaxation videos: one of three videos from the content server with background music, chosen in a
// dropdown (a random one in the split-screen scene); the settings panel pauses, continues or restarts it.
class AIRGameController : public Engine::Component {
public:
    static constexpr const char* kVideoKey = "AIRDropdownSkin";
    static constexpr const char* kVideoName = "放松训练";
    static constexpr int kVideos = 3;

    Engine::Handle<Engine::VideoPlayer> videoPlayer;
    Engine::Handle<Engine::AudioSource> audioSource;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SettingPanel;
    Engine::Handle<Engine::Toggle> musicToggle;
    Engine::Handle<Engine::Dropdown> DropdownSkin;
    Engine::Handle<::LoadVideoUrl> LoadVideoUrl;

    // The video of index i on the content server; empty for any other i.
    static std::string VideoUrl(int i);

    void Start() override;
    void StartGame();
    void SlectSkin(int i);
    void Setting();
    void Continue();
    void Restart();
    void Home();
    void ToggleMusic();
};
