#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <memory>
#include <string>

// Shows a remote picture on SuccessObj's image: from the picture cache, else the picture file cache, else a
// download (which writes the cache file). While it loads LoadObj shows; a failed download shows FailObj, whose
// retry button calls ResetLoadImage.
//
// Loads are not cancelled by newer ones, but only the latest load of the component may show its result, and only
// while the component lives: a slow download never replaces the picture a screen asked for afterwards.
class LoadTextureUrl : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> SuccessObj;
    Engine::Handle<Engine::GameObject> FailObj;
    Engine::Handle<Engine::GameObject> LoadObj;

    // `name` is for toasts and log lines only.
    void LoadImage(const std::string& name, const std::string& url);
    // The URL of the latest load.
    const std::string& ImgUrl() const { return _textureurl; }

    // Shows `texture` and caches it under the latest load's URL (unless that URL is cached already).
    void TextureSuccess(std::shared_ptr<Engine::Texture2D> texture);
    // Shows config.Texture and caches it under the URL it was downloaded from.
    void TextureSuccess(HttpFromConfig& config);
    void TextureFail(HttpFromConfig& config);
    // The retry button: loads the latest name and URL again.
    void ResetLoadImage();

    // A copy made with its tree points at the copied objects, not the original's.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Show(const std::shared_ptr<Engine::Texture2D>& texture);

    std::string _textureurl;
    std::string _texturename;
    LoadSequence _loads;
};
