#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/CourserConfig.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <optional>
#include <string>

// A course's tutorial (video and picture), shared by the five catalogues; lives on the panel object.
class AmblyopiaCourseTutorial : public Engine::Component {
public:
    Engine::Handle<LoadTextureUrl> TextureUrl;
    Engine::Handle<LoadVideoUrl> VideoUrl;
    Engine::Handle<Engine::Text> TitleText;

    // Shows the panel on the back-key stack and loads the course's tutorial picture and video. The previous
    // course's picture leaves the picture cache first.
    void OpenPanel(const CourserConfig::Course& course);
    void ClosePanel();

    // Plays `url` through VideoUrl, from the video file cache when it is there, else after caching it.
    void LoadTutorialVideo(const std::string& name, const std::string& url);

    // The course shown last, and the video it asked for.
    const std::optional<CourserConfig::Course>& Shown() const { return _config; }
    const std::string& RequestedVideo() const { return _videoUrl; }

private:
    std::optional<CourserConfig::Course> _config;
    std::string _videoUrl;
};
