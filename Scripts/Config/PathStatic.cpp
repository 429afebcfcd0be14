/*
 * Supplies resource paths and persistent folder paths from two separate stores. The resource paths
 * are constants, built once and handed out by reference. The persistent ones depend on the current
 * device, so they are computed together on first use, cached, and dropped by the static reset.
 * Their accessors return copies, which stay valid when the cache goes.
 */
#include "Scripts/Config/PathStatic.h"

#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Device.h"
#include "Scripts/Tools/UtilityTool.h"

#include <memory>

namespace {

// Members initialise in declaration order, so config and textData must stay above the paths built
// from them. For example, nativeSceneConfig becomes "Tables/NativeSceneConfig".
struct ResourcePaths {
    std::string config = "Tables/";
    std::string textData = "TextData/";
    std::string nativeSceneConfig = config + "NativeSceneConfig";
    std::string localDataConfig = config + "LocalDataConfig";
    std::string rasterTypeConfig = config + "RasterTypeConfig";
    std::string oldAllRasterData = textData + "OldAllRasterData";
    std::string changeNickname = textData + "ChangeNickname";
    std::string mainListData = textData + "MainListData";
    std::string rasterSetData = textData + "RasterSetData";
};

// A function-local static is built on the first call, so this also works during another file's
// static initialisation. The reset leaves it alone, which keeps the references handed out valid.
const ResourcePaths& Res() {
    static const ResourcePaths paths;
    return paths;
}

struct PersistentPaths {
    std::string persistentData;
    std::string dataPacket;
    std::string bundle;
    std::string assetPackage;
    std::string videoFile;
    std::string audioFile;
    std::string textureFile;
    std::string textFile;
    std::string otherFile;
};

// Returns the owning pointer by reference, so the reset and Persistent() work on the same cache.
// Null means not computed yet.
std::unique_ptr<PersistentPaths>& PersistentCache() {
    static std::unique_ptr<PersistentPaths> cache;
    return cache;
}

Engine::StaticResetEntry s_reset([] { PersistentCache().reset(); });

// Needs a current device on the first call and on the first call after a reset. The reference
// returned dies with the next reset, so callers here copy the string out at once.
const PersistentPaths& Persistent() {
    auto& cache = PersistentCache();
    if (!cache) {
        using Platform = UtilityTool::PlatformUtility;
        // Filled through a local pointer and published only when complete: if a step throws, the
        // cache stays null and the next call starts over, instead of serving half-filled paths.
        auto p = std::make_unique<PersistentPaths>();
        p->persistentData = Engine::Device::Current().PersistentDataPath();
        p->dataPacket = Platform::CreateSandboxRoot("datapacket");
        p->bundle = Platform::CreateSandboxRoot("bundle");
        p->assetPackage = Platform::CreateSandboxRoot("assetpackage");
        p->videoFile = Platform::CreateSandboxRoot("videofile");
        p->audioFile = Platform::CreateSandboxRoot("audiofile");
        p->textureFile = Platform::CreateSandboxRoot("texturefile");
        p->textFile = Platform::CreateSandboxRoot("textfile");
        p->otherFile = Platform::CreateSandboxRoot("otherfile");
        cache = std::move(p);
    }
    return *cache;
}

}  // namespace

const std::string& PathStatic::Resources::CONFIG() {
    return Res().config;
}
const std::string& PathStatic::Resources::TEXTDATA() {
    return Res().textData;
}
const std::string& PathStatic::Resources::NATIVESCENECONFIG() {
    return Res().nativeSceneConfig;
}
const std::string& PathStatic::Resources::LOCALDATACONFIG() {
    return Res().localDataConfig;
}
const std::string& PathStatic::Resources::RASTERTYPECONFIG() {
    return Res().rasterTypeConfig;
}
const std::string& PathStatic::Resources::OLDALLRASTERDATA() {
    return Res().oldAllRasterData;
}
const std::string& PathStatic::Resources::ChangeNickname() {
    return Res().changeNickname;
}
const std::string& PathStatic::Resources::MainListData() {
    return Res().mainListData;
}
const std::string& PathStatic::Resources::RASTERSETDATA() {
    return Res().rasterSetData;
}

std::string PathStatic::PersistentDataPath::PERSISTENTDATA() {
    return Persistent().persistentData;
}
std::string PathStatic::PersistentDataPath::DATAPACKET() {
    return Persistent().dataPacket;
}
std::string PathStatic::PersistentDataPath::BUNDLE() {
    return Persistent().bundle;
}
std::string PathStatic::PersistentDataPath::ASSETPACKAGE() {
    return Persistent().assetPackage;
}
std::string PathStatic::PersistentDataPath::VIDEOFILE() {
    return Persistent().videoFile;
}
std::string PathStatic::PersistentDataPath::AUDIOFILE() {
    return Persistent().audioFile;
}
std::string PathStatic::PersistentDataPath::TEXTUREFILE() {
    return Persistent().textureFile;
}
std::string PathStatic::PersistentDataPath::TEXTFILE() {
    return Persistent().textFile;
}
std::string PathStatic::PersistentDataPath::OTHERFILE() {
    return Persistent().otherFile;
}
