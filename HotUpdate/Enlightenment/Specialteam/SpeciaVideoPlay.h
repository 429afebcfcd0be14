#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <string>

// The page's video panel (this component's object): the library's short videos and the explanation videos play in
// it. The page's sound (Source) is paused while an explanation plays and plays again whenever the panel is hidden.
class SpeciaVideoPlay : public Engine::Component {
public:
    static inline const std::string LibraryName = "视频宝典";

    Engine::Handle<LoadVideoUrl> LoadVideo;
    Engine::Handle<Engine::AudioSource> Source;

    // Address of an explanation video by name.
    static std::string ExplanationUrl(const std::string& video);

    void OpenKnowVideo(const std::string& url);
    void OpenPanel(const std::string& video);
    void ClosePanel();

    void OnDisable() override;
};
