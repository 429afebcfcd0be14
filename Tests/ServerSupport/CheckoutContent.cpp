/*
 * Supplies a content tree and its key pair from one of two sources, chosen once in the
 * constructor: a folder named by an environment variable, or a fresh build in a temporary folder.
 * A failure goes into _error, so callers check Ok() before they use the folder or the keys. The
 * version lookup and the seed writer read their files below _dir again on each call.
 */
#include "Tests/ServerSupport/CheckoutContent.h"

#include "Engine/Assets/PackageCache.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Platform/Settings.h"
#include "Server/Seed/CourseSeed.h"
#include "Tests/Support/TempDir.h"
#include "Tools/Content/ContentBuilder.h"
#include "Tools/Content/ContentLayout.h"
#include "Tools/Content/ContentSigningKey.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

// The static is built on the first call, even when several threads race for it, and stays until
// the process exits. A failed build is kept too, not tried again.
const CheckoutContent& CheckoutContent::Get() {
    static const CheckoutContent content;
    return content;
}

CheckoutContent::CheckoutContent() {
    // A variable that is set but empty counts as unset and leads to the build below.
    if (const char* fixture = std::getenv("LUMORA_TEST_CONTENT"); fixture && *fixture) {
        _dir = fixture;
        std::string error;
        auto key =
            Content::ContentSigningKey::ReadKeyFile(Content::ContentSigningKey::DevelopmentKeyPath(_dir), &error);
        if (!key) {
            _error = "the content fixture's signing key: " + error;
            return;
        }
        _secretKeyHex = *key;
        if (!Engine::PackageCache::ReadWholeFile(fs::path(_dir) / Content::ContentLayout::PublicKeyPath(),
                                                 _publicKeyHex)) {
            _error = "no content tree in " + _dir + " (did the CheckoutContent fixture run?)";
        }
        _publicKeyHex = Trimmed(_publicKeyHex);
        return;
    }
    auto temp = std::make_shared<TempDir>();
    // shared_ptr<void> remembers how to destroy a TempDir, so the header needn't know the type.
    _ownedDir = temp;
    Content::ContentBuildOptions options;
    options.OutDir = (temp->Path() / "content").string();
    options.SourceRoot = LUMORA_SOURCE_ROOT;
    options.SecretKeyHex = Engine::PackageSigner::Generate().secretKeyHex;
    const auto built = Content::BuildContent(options);
    if (!built.Ok) {
        _error = "building the checkout's content: " + built.Error;
        return;
    }
    _dir = options.OutDir;
    _secretKeyHex = options.SecretKeyHex;
    _publicKeyHex = built.PublicKeyHex;
}

std::string CheckoutContent::PackageVersion(const std::string& package) const {
    std::string version;
    Engine::PackageCache::ReadWholeFile(
        fs::path(_dir) / Content::ContentLayout::PackageDir(Engine::Settings{}.AppVersion, package) / "version.txt",
        version);
    return Trimmed(version);
}

bool CheckoutContent::WriteSeed(const std::string& contentBase, const std::string& path) const {
    std::string text, error;
    if (!Engine::PackageCache::ReadWholeFile(fs::path(_dir) / Content::ContentLayout::SeedPath(), text)) return false;
    auto seed = Server::CourseSeed::Parse(std::move(text), error);
    if (!seed) return false;
    std::ofstream out(path, std::ios::binary);
    out << seed->Rewritten(contentBase);
    // Flushing before the check brings out write errors still hidden in the buffer; a path that
    // couldn't be opened also gives false here.
    return static_cast<bool>(out.flush());
}

}  // namespace Lumora::Testing
