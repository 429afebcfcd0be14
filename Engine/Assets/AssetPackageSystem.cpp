/*
 * Keeps one process-wide list of packages and a separately held default behind a function-local
 * static. Creation looks the name up first, so a name maps to one object, and callers get shared
 * pointers that keep a package alive even after the list is emptied.
 */
#include "Engine/Assets/AssetPackageSystem.h"

#include "Engine/Assets/PackageCache.h"
#include "Engine/Core/StaticReset.h"

namespace Engine {
namespace {

struct Registry {
    std::vector<std::shared_ptr<AssetPackage>> packages;
    std::shared_ptr<AssetPackage> defaultPackage;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Hooks Clear into the shared static reset, so packages made by one test do not reach the next.
StaticResetEntry s_reset([] { AssetPackageSystem::Clear(); });

}  // namespace

std::shared_ptr<AssetPackage> AssetPackageSystem::GetPackage(std::string_view name) {
    for (const auto& p : TheRegistry().packages) {
        if (p->Name() == name) return p;
    }
    return nullptr;
}

std::shared_ptr<AssetPackage> AssetPackageSystem::CreatePackage(std::string_view name) {
    if (auto existing = GetPackage(name)) return existing;
    auto package = AssetPackage::Create(std::string(name));
    // An invalid name yields null, which is returned but not stored, so GetPackage can dereference
    // each entry it walks.
    if (package) TheRegistry().packages.push_back(package);
    return package;
}

bool AssetPackageSystem::SetDefaultPackage(std::string_view name) {
    auto package = GetPackage(name);
    if (!package) return false;
    TheRegistry().defaultPackage = std::move(package);
    return true;
}

std::shared_ptr<AssetPackage> AssetPackageSystem::DefaultPackage() {
    return TheRegistry().defaultPackage;
}

std::vector<std::shared_ptr<AssetPackage>> AssetPackageSystem::Packages() {
    return TheRegistry().packages;
}

void AssetPackageSystem::Clear() {
    Registry& r = TheRegistry();
    r.packages.clear();
    r.defaultPackage.reset();
    // A finished download may still be flushing into a package folder; once cleared, none of them is touched.
    PackageCache::WaitForSessionEnds();
}

}  // namespace Engine
