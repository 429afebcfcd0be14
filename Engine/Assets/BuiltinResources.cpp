/*
 * Finds shipped tables and texts under one root folder and reads them whole. Lookups go through
 * Resolve, which refuses paths that start with a slash or hold a ".." part and then tries a few
 * extensions. ReadText loads the file found, and ReadJson parses that text and hands it to a
 * callback.
 */
#include "Engine/Assets/BuiltinResources.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {
std::string& RootRef() {
    // Runs once, on first use, so a later change of the environment variable has no effect. An
    // empty variable counts as unset.
    static std::string root = [] {
        if (const char* env = std::getenv("LUMORA_RESOURCES"); env && *env) return std::string(env);
#ifdef LUMORA_RESOURCES_DIR
        return std::string(LUMORA_RESOURCES_DIR);
#else
        return std::string("Resources");
#endif
    }();
    return root;
}

bool SafeRelative(std::string_view path) {
    // Built-in paths are fixed by code, but keep them inside the resources folder all the same.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path components, so "a..b" passes while "Tables/../x" is refused.
    for (auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

void BuiltinResources::SetRoot(std::string root) {
    RootRef() = std::move(root);
}

const std::string& BuiltinResources::Root() {
    return RootRef();
}

std::optional<std::string> BuiltinResources::Resolve(std::string_view path) {
    if (!SafeRelative(path)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(Root()) / std::string(path);
    // The order decides between namesakes: with X.json and X.txt both present, "X" gives X.json
    // unless a file named just X exists.
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

bool BuiltinResources::Exists(std::string_view path) {
    return Resolve(path).has_value();
}

std::optional<std::string> BuiltinResources::ReadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool BuiltinResources::ReadJson(std::string_view path, const std::function<void(const nlohmann::json&)>& read) {
    auto text = ReadText(path);
    if (!text) {
        Log::Error("built-in table '" + std::string(path) + "' is missing");
        return false;
    }
    try {
        // Parsing and the callback share the try, so a record that throws on a missing field is
        // logged as malformed too.
        read(nlohmann::json::parse(*text));
        return true;
    } catch (const std::exception& e) {
        Log::Error("built-in table '" + std::string(path) + "' is malformed: " + e.what());
        return false;
    }
}

}  // namespace Engine
