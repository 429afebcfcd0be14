#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/CourserConfig.h"
#include "Scripts/View/Loaders/LoadAudioUrl.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include <optional>

// A module's training guide (picture and narration), shared by the five catalogues; lives on the panel object.
class AmblyopiaTrainingGuid : public Engine::Component {
public:
    Engine::Handle<LoadTextureUrl> TextureUrl;
    Engine::Handle<LoadAudioUrl> AudioUrl;
    Engine::Handle<Engine::Text> TitleText;

    // Shows the panel on the back-key stack and loads the module's guide picture and narration. The previous
    // module's picture leaves the picture cache first, so guides do not pile up in memory.
    void OpenPanel(const CourserConfig::Module& module);
    void ClosePanel();

    // The module shown last.
    const std::optional<CourserConfig::Module>& Shown() const { return _config; }

private:
    std::optional<CourserConfig::Module> _config;
};
