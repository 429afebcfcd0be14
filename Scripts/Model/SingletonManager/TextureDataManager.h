#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Tools/Singleton.h"

#include <map>
#include <memory>
#include <string>

// Downloaded pictures by URL until the next global reset. Clearing drops the cache's share only: a picture
// still shown by the old scene stays alive until that scene lets go of it.
class TextureDataManager : public Singleton<TextureDataManager> {
public:
    bool ContainsKey(const std::string& url) const { return _textures.count(url) > 0; }
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& url) const;
    void AddTexture(const std::string& url, std::shared_ptr<Engine::Texture2D> texture);
    void ClearTexture();
    void ClearTexture(const std::string& url);

private:
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> _textures;
};
