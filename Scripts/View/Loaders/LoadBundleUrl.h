#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Image.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// Puts a picture out of a remote image bundle on an image (the raster layer's pictures, one bundle per picture,
// each holding one sprite named like the bundle). The bundle comes from the bundle registry, else the bundle file
// cache, else the URL itself while a background download writes the cache file; it is registered by name until
// the next scene change. One loader serves many images: only the latest load of each image may set its sprite,
// and only while the loader lives.
class LoadBundleUrl : public Engine::Component {
public:
    using Bundle = std::shared_ptr<const Engine::AssetArchive>;

    // Returns at once; the sprite named `abName` lands on `img` when the bundle is there.
    void LoadABImage(const std::string& abName, const std::string& url, Engine::Image* img);
    // The bundle, or none (empty URL, failed download, or the loader has gone). A bundle that could not be had is
    // not registered, so the next load of the name tries again.
    Engine::Completion<Bundle> BundleLoad(const std::string& abName, const std::string& url);

    const std::string& AbUrl() const { return _abUrl; }

private:
    static Engine::Routine DownloadRoutine(Engine::Handle<LoadBundleUrl> self, std::string abName, std::string url,
                                           std::string savePath, std::string displayName,
                                           Engine::Completion<Bundle> done);
    static Engine::Routine ImageRoutine(Engine::Handle<LoadBundleUrl> self, uint64_t load, std::string abName,
                                        std::string url, Engine::Handle<Engine::Image> img);
    bool IsLatestFor(const Engine::Handle<Engine::Image>& img, uint64_t load) const;

    std::string _abUrl;
    LoadSequence _loads;
    // The latest load of each image still on its way.
    std::unordered_map<Engine::Handle<Engine::Image>, uint64_t> _imageLoads;
};
