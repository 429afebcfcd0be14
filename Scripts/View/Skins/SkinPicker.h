#pragma once

#include "Engine/Core/Handle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class Sprite;
}  // namespace Engine

// The skin choice of a training: the dropdown of the built-in skin list, the choice stored per training, and the
// chosen skin's pictures from the loaded-bundle registry, else the bundle file cache, else the content server. The
// trainings differ only in what their policy says; when they store the choice is theirs to call.
//
// Once a request has begun, further requests are ignored until the scene is built again (a second tap on start
// would start a second loop); a failed download gives the start back, so another skin can be chosen.
class SkinPicker {
public:
    static constexpr const char* kSkinLost = "非常抱歉，小主人！该皮肤走丢了\n阿朵邀请您请换个皮肤玩吧！";
    static constexpr const char* kResourceLost = "非常抱歉，小主人！有资源走丢了\n阿朵邀请您请换个皮肤玩吧！";
    static constexpr const char* kRecordName = "通用皮肤\n";

    struct Policy {
        std::string StoredKey;
        // Pictures by shuffled name (all, or the first TakeFirst), else all at once in the bundle's order.
        bool ByNames = true;
        size_t TakeFirst = 0;
        // A failed download logs the bundle and says the skin is lost; else it only says a resource is lost.
        bool LogFailure = true;
    };
    using Pictures = std::vector<std::shared_ptr<Engine::Sprite>>;

    explicit SkinPicker(Policy policy);

    Engine::Handle<Engine::Dropdown> Dropdown;

    // When the scene starts: the dropdown gets the skin names and shows the stored choice (the first skin when
    // nothing is stored, the last when the list has become shorter).
    void Fill();
    void StoreChoice() const;
    // The skin row the dropdown shows.
    int Choice() const;
    bool Started() const { return *_started; }

    // Loads the chosen skin: `loaded` runs with its pictures in the same frame when the bundle is registered or in
    // the cache, else when its download ends; `failed` after the failure's toast. Neither runs for a request that
    // is ignored; the callers' targets may be gone by the time they run, so each checks its own.
    void SkinBundleRequest(std::function<void(Pictures)> loaded, std::function<void()> failed = {});

    // The pictures of a registered bundle as the policy takes them.
    static Pictures TakePictures(const Policy& policy, const std::string& abName);

private:
    Policy _policy;
    // Shared with the download's continuations, which may run after the picker's owner is gone.
    std::shared_ptr<bool> _started = std::make_shared<bool>(false);
};
