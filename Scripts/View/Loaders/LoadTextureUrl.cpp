/*
 * Shows a picture from the first source that has it: the in-memory texture cache, a decoded cache
 * file, or a download. LoadImage takes a load number first, then tries these in order; the first
 * two finish within the call, while a download answers through callbacks that check the component
 * and the number. Successful results go through Show and then CacheUnder, so a later load of the
 * same URL stops at the first source.
 */
#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Net/Url.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <utility>

namespace {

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
    const uint64_t load = _loads.Next();
    if (url.empty()) {
        OtherTool::TipWarning("图片检测\n" + name + "下载地址为空！");
        return;
    }
    LoaderSupport::SetShown(LoadObj, true);
    LoaderSupport::SetShown(FailObj, false);
    LoaderSupport::SetShown(SuccessObj, false);

    auto& cache = TextureDataManager::GetInstance();
    if (cache.ContainsKey(url)) {
        // The URL is already a key here, so CacheUnder adds nothing and this only shows the
        // picture.
        TextureSuccess(cache.GetTexture(url));
        return;
    }

    const auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::TEXTUREFILE);
    if (cached) {
        auto bytes = UtilityTool::FileUtility::ReadAllBytes(savePath);
        // Stays as the reason when the file gives no bytes; otherwise DecodeImage gets the string
        // to fill in.
        std::string error = "the file cannot be read";
        auto texture = bytes ? Engine::DecodeImage(*bytes, Engine::LastPathSegment(url), &error) : nullptr;
        if (texture) {
            TextureSuccess(std::move(texture));
            return;
        }
        // Execution goes on to the download below, which gets the same savePath and so can replace
        // the deleted file.
        LoaderSupport::DropDamaged("图片", savePath, error);
    }

    // The reply can come after the component is destroyed, so the callbacks hold a handle and look
    // it up instead of keeping `this`.
    const Engine::Handle<LoadTextureUrl> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        name, url, savePath,
        [self, load](HttpFromConfig& c) {
            LoadTextureUrl* loader = self.Get();
            // Gone with its scene: the picture is not cached either, as the caches now belong to the next scene.
            if (!loader) return;
            // If load 1 asked for A and load 2 for B, A's reply finds 1 != 2: its picture is
            // cached under A but not shown. A failure of load 1 is dropped altogether.
            if (loader->_loads.IsLatest(load)) {
                loader->TextureSuccess(c);
            } else {
                CacheUnder(c.Url, c.Texture);
            }
        },
        [self, load](HttpFromConfig& c) {
            LoadTextureUrl* loader = self.Get();
            if (loader && loader->_loads.IsLatest(load)) loader->TextureFail(c);
        });
    BackendHttp::GetTextureDate(std::move(config));
}

void LoadTextureUrl::Show(const std::shared_ptr<Engine::Texture2D>& texture) {
    LoaderSupport::SetShown(LoadObj, false);
    LoaderSupport::SetShown(SuccessObj, true);
    Engine::GameObject* success = SuccessObj.Get();
    if (auto* image = success ? success->GetComponent<Engine::Image>() : nullptr) {
        image->SetSprite(UtilityTool::UIUtility::TextureToSprite(texture));
    }
}

void LoadTextureUrl::TextureSuccess(std::shared_ptr<Engine::Texture2D> texture) {
    Show(texture);
    // The field is the right key only for the latest load; a download's reply uses the overload
    // below, which takes the URL from its own config.
    CacheUnder(_textureurl, texture);
}

void LoadTextureUrl::TextureSuccess(HttpFromConfig& config) {
    Show(config.Texture);
    CacheUnder(config.Url, config.Texture);
}

void LoadTextureUrl::TextureFail(HttpFromConfig&) {
    LoaderSupport::SetShown(LoadObj, false);
    LoaderSupport::SetShown(FailObj, true);
}

void LoadTextureUrl::ResetLoadImage() {
    // LoadImage hides FailObj only after its empty-URL check, so it is hidden here for that case
    // too.
    LoaderSupport::SetShown(FailObj, false);
    const std::string name = _texturename;
    const std::string url = _textureurl;
    LoadImage(name, url);
}

void LoadTextureUrl::OnCloned(const Engine::CloneMap& map) {
    SuccessObj = map.Remap(SuccessObj);
    FailObj = map.Remap(FailObj);
    LoadObj = map.Remap(LoadObj);
}
