#pragma once

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Model/SingletonManager/BundleFolder.h"
#include "Scripts/Tools/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Loaded image bundles by name. A bundle comes from the bundle file cache or is registered after a download;
// pictures are decoded from it on request and shared, so unloading the table never pulls a picture from under
// a scene that still shows it.
class BundleManager : public Singleton<BundleManager> {
public:
    using Bundle = std::shared_ptr<const Engine::AssetArchive>;

    const std::map<std::string, Bundle>& BundleDic() const { return _bundleDic; }

    bool IsBundleFile(const std::string& abName);
    void AddBundleFile(const std::string& abName, Bundle bundle);
    // Asset names in bundle order, each cut to the part after its last "/"; none when the bundle is missing.
    std::optional<std::vector<std::string>> GetBundleAllFileNames(const std::string& abName);
    // A picture by asset name (the full name or the part after the last "/").
    std::shared_ptr<Engine::Texture2D> GetBundleTexture(const std::string& abName, const std::string& file);
    std::shared_ptr<Engine::Sprite> GetBundleSprite(const std::string& abName, const std::string& file);
    // The same from a bundle in hand, whether or not the table still holds it (a scene switch empties the table).
    static std::shared_ptr<Engine::Texture2D> TextureOf(const Bundle& bundle, const std::string& file);
    static std::shared_ptr<Engine::Sprite> SpriteOf(const Bundle& bundle, const std::string& file);
    std::optional<std::string> GetBundleText(const std::string& abName, const std::string& file);
    // Every picture of the bundle, in bundle order.
    std::optional<std::vector<std::shared_ptr<Engine::Sprite>>> LoadAllSprites(const std::string& abName);
    void UnloadBundle();

    // "{base}/Bundle/{folder}/{platform}/{name}".
    static std::string BundleUrl(const std::string& contentBaseWithProduct, BundleFolder folder,
                                 const std::string& platform, const std::string& abName);

private:
    static const Engine::AssetArchive::Entry* FindAsset(const Bundle& bundle, const std::string& file);
    void LogMissing(const std::string& abName) const;

    std::map<std::string, Bundle> _bundleDic;
};
