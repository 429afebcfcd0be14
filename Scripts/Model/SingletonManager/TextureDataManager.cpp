/*
 * Keeps shared pictures by URL, where the first one stored under a URL stays until it is cleared.
 */
#include "Scripts/Model/SingletonManager/TextureDataManager.h"

#include "Engine/Core/Log.h"

std::shared_ptr<Engine::Texture2D> TextureDataManager::GetTexture(const std::string& url) const {
    auto it = _textures.find(url);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureDataManager::AddTexture(const std::string& url, std::shared_ptr<Engine::Texture2D> texture) {
    // A second picture for a known URL is not stored; to replace one, clear its URL first.
    if (_textures.count(url)) {
        Engine::Log::Info("已检查出相同图片地址:\n" + url);
        return;
    }
    _textures.emplace(url, std::move(texture));
}

void TextureDataManager::ClearTexture() {
    _textures.clear();
}

void TextureDataManager::ClearTexture(const std::string& url) {
    _textures.erase(url);
}
