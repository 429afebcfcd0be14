#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/Tools/UtilityTool.h"

#include <utility>

namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// The first picture of a URL stays; checking first keeps the cache's duplicate notice for real duplicates.
void CacheUnder(const std::string& url, const std::shared_ptr<Engine::Texture2D>& texture) {
    auto& cache = TextureDataManager::GetInstance();
    if (texture && !url.empty() && !cache.ContainsKey(url)) cache.AddTexture(url, texture);
}

}  // namespace

void LoadTextureUrl::LoadImage(const std::string& name, const std::string& url) {
    _texturename = name;
    _textureurl = url;
    // Even a refused load is the latest one: a picture still on its way belongs to a URL the screen moved away from.
    const uint64_t load = ++_latestLoad;
    if (url.empty()) {
        OtherTool::TipWarning("图片检测\n" + name + "下载地址为空！");
        return;
    }
    SetShown(LoadObj, true);
    SetShown(FailObj, false);
    SetShown(SuccessObj, false);

    auto& cache = TextureDataManager::GetInstance();
    if (cache.ContainsKey(url)) {
        TextureSuccess(cache.GetTexture(url));
        return;
    }

    std::string savePath;
    if (OtherTool::IsFileExists(url, DownloadFileType::TEXTUREFILE, savePath)) {
        auto bytes = UtilityTool::FileUtility::ReadAllBytes(savePath);
        std::string error = "the file cannot be read";
        auto texture = bytes ? Engine::DecodeImage(*bytes, Engine::LastPathSegment(url), &error) : nullptr;
        if (texture) {
            TextureSuccess(std::move(texture));
            return;
        }
        // A cache file is taken as complete, so a damaged one would fail every later load of the URL: replace it.
        Engine::Log::Warning("图片缓存文件损坏，重新下载:" + savePath + "\n" + error);
        BackendHttp::DeleteCacheFile(savePath);
    }
    // A URL naming a folder has no cache file to write.
    if (!savePath.empty() && savePath.back() == '/') savePath.clear();

    const Engine::Handle<LoadTextureUrl> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        name, url, savePath,
        [self, load](HttpFromConfig& c) {
            LoadTextureUrl* loader = self.Get();
            // Gone with its scene: the picture is not cached either, as the caches now belong to the next scene.
            if (!loader) return;
            if (load == loader->_latestLoad) {
                loader->TextureSuccess(c);
            } else {
                CacheUnder(c.Url, c.Texture);
            }
        },
        [self, load](HttpFromConfig& c) {
            LoadTextureUrl* loader = self.Get();
            if (loader && load == loader->_latestLoad) loader->TextureFail(c);
        });
    BackendHttp::GetTextureDate(std::move(config));
}

void LoadTextureUrl::Show(const std::shared_ptr<Engine::Texture2D>& texture) {
    SetShown(LoadObj, false);
    SetShown(SuccessObj, true);
    Engine::GameObject* success = SuccessObj.Get();
    if (auto* image = success ? success->GetComponent<Engine::Image>() : nullptr) {
        image->SetSprite(UtilityTool::UIUtility::TextureToSprite(texture));
    }
}

void LoadTextureUrl::TextureSuccess(std::shared_ptr<Engine::Texture2D> texture) {
    Show(texture);
    CacheUnder(_textureurl, texture);
}

void LoadTextureUrl::TextureSuccess(HttpFromConfig& config) {
    Show(config.Texture);
    CacheUnder(config.Url, config.Texture);
}

void LoadTextureUrl::TextureFail(HttpFromConfig&) {
    SetShown(LoadObj, false);
    SetShown(FailObj, true);
}

void LoadTextureUrl::ResetLoadImage() {
    SetShown(FailObj, false);
    const std::string name = _texturename;
    const std::string url = _textureurl;
    LoadImage(name, url);
}
