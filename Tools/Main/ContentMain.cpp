// lumora-content: builds the content tree that `lumora-server --content DIR` serves.

#include "Tools/Content/ContentBuilder.h"
#include "Tools/Content/ContentSigningKey.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: lumora-content --out DIR [--source DIR] [--key FILE] [--app-version V] [--content-base URL]\n"
    "  --out DIR           the content tree to write (served as the content server's root)\n"
    "  --source DIR        the checkout with the recipes, scene table and course seed (default: this build's)\n"
    "  --key FILE          hex Ed25519 secret key for the package manifests; else LUMORA_CONTENT_SIGNING_KEY,\n"
    "                      else a development key kept in DIR/../content-signing.key\n"
    "  --app-version V     the app version whose package folder is written (default: the app's)\n"
    "  --content-base URL  the content server address written into the course seed\n";

// Exit code 2 marks a wrong command line, apart from the 1 that main returns when the key or the
// build fails. The result is returned from main, as this function doesn't exit by itself.
int UsageError(const std::string& why) {
    std::cerr << "lumora-content: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

// Reads the options, resolves the signing key, builds, then reports. The order matters: the
// development key's path is derived from OutDir, so that must be known first, and the build needs
// the key. Errors and warnings go to stderr, the summary to stdout.
int main(int argc, char** argv) {
    Lumora::Content::ContentBuildOptions options;
    // Set before the arguments are read, so that --source can replace it.
    options.SourceRoot = LUMORA_SOURCE_ROOT;
    std::string keyFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Checked as the arguments are met, so a fault earlier on the line is reported instead of
        // the help, and "--out --help" takes "--help" as the directory.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Each known option only chooses the string to fill, so the value handling below is shared
        // and a repeated option keeps its last value. A null target means an unknown option.
        std::string* target = nullptr;
        if (arg == "--out") target = &options.OutDir;
        if (arg == "--source") target = &options.SourceRoot;
        if (arg == "--key") target = &keyFile;
        if (arg == "--app-version") target = &options.AppVersion;
        if (arg == "--content-base") target = &options.ContentBase;
        if (!target) return UsageError("unknown argument '" + std::string(arg) + "'");
        if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a value");
        *target = argv[++i];
        // Refuses an explicit empty value such as --key "", which would otherwise look the same as
        // leaving the option out.
        if (target->empty()) return UsageError(std::string(arg) + " needs a value");
    }
    if (options.OutDir.empty()) return UsageError("--out is required");

    std::optional<std::string> fromEnvironment;
    // getenv returns null for an unset variable, which a std::string can't be built from. The
    // optional keeps unset apart from set but empty.
    if (const char* v = std::getenv(Lumora::Content::ContentSigningKey::kEnvironmentVariable)) fromEnvironment = v;
    std::string error;
    auto key = Lumora::Content::ContentSigningKey::Resolve(
        keyFile, fromEnvironment, Lumora::Content::ContentSigningKey::DevelopmentKeyPath(options.OutDir), &error);
    // No key means no build: the reason is in error, and nothing has been passed to BuildContent
    // yet.
    if (!key) {
        std::cerr << "lumora-content: " << error << "\n";
        return 1;
    }
    if (key->Generated) {
        std::cout << "generated a development signing key in "
                  << Lumora::Content::ContentSigningKey::DevelopmentKeyPath(options.OutDir)
                  << " (not for release content)\n";
    }
    options.SecretKeyHex = key->SecretKeyHex;

    const auto result = Lumora::Content::BuildContent(options);
    // Printed before the result is checked, so the warnings of a failed build are shown too.
    for (const std::string& w : result.Warnings) std::cerr << "warning: " << w << "\n";
    if (!result.Ok) {
        std::cerr << "lumora-content: " << result.Error << "\n";
        return 1;
    }
    for (const auto& p : result.Packages) {
        std::cout << "package " << p.Name << " " << p.Version << " " << p.FileCount << " files\n";
    }
    std::cout << result.Bundles.size() << " bundles, " << result.MediaFiles.size() << " media files, "
              << result.Placeholders.size() << " seed placeholders";
    // This part is added only when something was skipped; the line is ended by the newline in
    // front of the public key, so that must stay even when nothing is added.
    if (!result.SkippedMedia.empty()) {
        std::cout << ", " << result.SkippedMedia.size() << " seed audio/video files not generated yet";
    }
    std::cout << "\npublic key " << result.PublicKeyHex << "\n";
    return 0;
}
