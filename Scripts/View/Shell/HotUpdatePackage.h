#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"

#include <string>

// The shell's loading panel, shown while a scene change brings its package up to date, and the package error
// box that a failed update opens over it.
class HotUpdatePackage : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> LoadSceneAsync;
    Engine::Handle<Engine::GameObject> PackageMessage;
    // Filled image: its fill amount (0 to 1) is the progress.
    Engine::Handle<Engine::Image> ProgressBar;
    Engine::Handle<Engine::Text> TextProgress;
    Engine::Handle<Engine::Text> TextVersion;
    // The loading animation.
    Engine::Handle<LoadGifUrl> SceneGif;

    // Shows or hides the loading panel and loads its animation; showing also empties the bar and the progress text.
    void LoadSceneSetActive(bool isactive);
    void SetSliderProgress(float progress);
    void SetSliderProgress(const std::string& msg);
    // `ver` is "<course name>,<version>"; a missing version piece shows as empty.
    void SetSliderVersion(const std::string& ver);
    // Opens the error box. It shows its own fixed texts; the arguments are not displayed.
    void ShowLogError(const std::string& title, const std::string& content);

    // The error box's buttons.
    void BtnExit();
    void BtnTeacher();
    void BtnReload();

    static std::string SceneGifUrl();

    static constexpr float SceneGifSpeed = 0.5f;

private:
    // Half speed, the player freed while the panel is hidden (from the file cache after the first time).
    void LoadSceneGif();
};
