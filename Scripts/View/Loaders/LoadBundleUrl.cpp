/*
 * Fetches image bundles and sets their sprites on images. LoadABImage notes the load's number for
 * its image and starts ImageRoutine, which awaits BundleLoad and then applies the sprite if that
 * number still stands. BundleLoad tries the registry, then the cached file, and both answer before
 * it returns; otherwise DownloadRoutine completes the result later. Bundles read from file or
 * network go through RegisterBundle, so loads of one name end up sharing one bundle.
 */
#include "Scripts/View/Loaders/LoadBundleUrl.h"

#include "Engine/Core/Log.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/WebRequestTasks.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <utility>

using Bundle = LoadBundleUrl::Bundle;

namespace {

// Registers `bundle` under `abName` and returns the registered one: when another load of the name got there
// first, that earlier bundle stays and every user shares it.
Bundle RegisterBundle(const std::string& abName, Bundle bundle) {
    auto& manager = BundleManager::GetInstance();
    manager.AddBundleFile(abName, std::move(bundle));
    // Looked up again because `bundle` has been moved from and may not be the one the table kept.
    auto it = manager.BundleDic().find(abName);
    return it == manager.BundleDic().end() ? nullptr : it->second;
}

}  // namespace

void LoadBundleUrl::LoadABImage(const std::string& abName, const std::string& url, Engine::Image* img) {
    const uint64_t load = _loads.Next();
    const Engine::Handle<Engine::Image> target(img);
    // Recorded before the routine starts, as the routine checks itself against this entry. If load
    // 4 and then load 5 ask for the same image, the entry holds 5 and load 4 gives up when its
    // bundle arrives.
    _imageLoads[target] = load;
    if (!LoaderSupport::Spawn(ImageRoutine(Engine::Handle<LoadBundleUrl>(this), load, abName, url, target))) {
        // No routine will come to remove the entry, so it is taken out here.
        _imageLoads.erase(target);
    }
}

bool LoadBundleUrl::IsLatestFor(const Engine::Handle<Engine::Image>& img, uint64_t load) const {
    auto it = _imageLoads.find(img);
    return it != _imageLoads.end() && it->second == load;
}

Engine::Routine LoadBundleUrl::ImageRoutine(Engine::Handle<LoadBundleUrl> self, uint64_t load, std::string abName,
                                            std::string url, Engine::Handle<Engine::Image> img) {
    const Bundle bundle = co_await self->BundleLoad(abName, url);
    LoadBundleUrl* loader = self.Get();
    // The check comes before the erase: an overtaken load must leave the entry alone, since it
    // belongs to the newer load.
    if (!loader || !loader->IsLatestFor(img, load)) co_return;
    loader->_imageLoads.erase(img);
    if (!bundle) {
        const std::string message = "资源检测:" + abName + "\n下载地址失败！";
        Engine::Log::Error(message);
        OtherTool::TipWarning(message);
        co_return;
    }
    Engine::Image* image = img.Get();
    // The image may have been destroyed during the wait; its entry is already gone from the map by
    // now.
    if (!image) co_return;
    // From the bundle in hand: a scene switch begun meanwhile may have emptied the table already.
    auto sprite = BundleManager::SpriteOf(bundle, abName);
    if (!sprite) {
        // The picture keeps what it showed rather than turning into a blank rect.
        Engine::Log::Error("AB包中没有图片:" + abName);
        co_return;
    }
    image->SetSprite(std::move(sprite));
}

// The completion may already be complete on return. Failure is reported as a null bundle, never by
// leaving the completion open.
Engine::Completion<Bundle> LoadBundleUrl::BundleLoad(const std::string& abName, const std::string& url) {
    Engine::Completion<Bundle> done;
    _abUrl = url;
    if (url.empty()) {
        OtherTool::TipWarning("AB包检测:" + abName + "\n下载地址为空！");
        done.Complete(nullptr);
        return done;
    }
    const auto& table = BundleManager::GetInstance().BundleDic();
    // The match is by name alone: a registered name returns its bundle even if `url` differs from
    // the one it was loaded from.
    if (auto it = table.find(abName); it != table.end()) {
        done.Complete(it->second);
        return done;
    }

    const auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::BUNDLE);
    if (cached) {
        std::string error;
        // Read on the spot, without a routine. A file that fails to load is dropped and the code
        // falls through to the download.
        if (auto bundle = Engine::AssetArchive::Load(savePath, &error)) {
            done.Complete(RegisterBundle(abName, std::move(bundle)));
            return done;
        }
        LoaderSupport::DropDamaged("AB包", savePath, error);
    }

    // The display name is built here, while the component is certain to exist, and travels by
    // value.
    if (!LoaderSupport::Spawn(
            DownloadRoutine(Engine::Handle<LoadBundleUrl>(this), abName, url, savePath, "AB包：" + Name(), done))) {
        done.Complete(nullptr);
    }
    return done;
}

// Two loads of one unregistered name may both get here and download twice; the first to finish
// registers its bundle, and the second receives that same bundle from RegisterBundle.
Engine::Routine LoadBundleUrl::DownloadRoutine(Engine::Handle<LoadBundleUrl> self, std::string abName, std::string url,
                                               std::string savePath, std::string displayName,
                                               Engine::Completion<Bundle> done) {
    if (!savePath.empty()) BackendHttp::DownFileDate(std::make_shared<HttpFromConfig>(displayName, url, savePath));
    Bundle bundle = co_await WebRequestTasks::GetBundles(std::make_shared<HttpFromConfig>(displayName, url, savePath));
    // Gone with its scene: the registry now belongs to the next scene, which did not ask for this bundle.
    if (!self.Alive() || !bundle) {
        done.Complete(nullptr);
        co_return;
    }
    done.Complete(RegisterBundle(abName, std::move(bundle)));
}
