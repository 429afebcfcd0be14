/*
 * Reads the app's settings from a JSON file, lets environment variables override them, and reports
 * values the app cannot run with. One table, kFields, ties a JSON key to a string member, and
 * loading, overriding and lookup by key all walk it; the link map takes its own path through
 * ReadLinks. Load builds a fresh object, ApplyEnvironment writes over its members, and Validate
 * judges the result, so it has to run last. A bad value in the file or environment is logged and
 * leaves the earlier value in place, while Validate returns its findings without logging.
 */
#include "Engine/Platform/Settings.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"
#include "Engine/Platform/DeviceServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// A row makes a string member readable from the file, the environment and Get at once. Validate
// does not walk the table, so a new field's checks are written there by hand.
struct Field {
    const char* key;
    std::string Settings::*member;
};

// Every plain string field by its JSON key; webPageLinks is the one map and handled on its own.
constexpr Field kFields[] = {
    {"backendBase", &Settings::BackendBase},
    {"contentBase", &Settings::ContentBase},
    {"contentFallbackBase", &Settings::ContentFallbackBase},
    {"statisticsEndpoint", &Settings::StatisticsEndpoint},
    {"serviceUrl", &Settings::ServiceUrl},
    {"webViewMessageScheme", &Settings::WebViewMessageScheme},
    {"packagePublicKey", &Settings::PackagePublicKey},
    {"caFile", &Settings::CaFile},
    {"dataFolder", &Settings::DataFolder},
    {"logLevel", &Settings::LogLevel},
    {"protectedStorageKey", &Settings::ProtectedStorageKey},
    {"forceReachability", &Settings::ForceReachability},
    {"appVersion", &Settings::AppVersion},
};
constexpr const char* kLinksKey = "webPageLinks";

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// True for empty text as well, so callers test the length of 64 first.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Reads a JSON object of strings into links; returns false (and leaves links alone) when it is not one.
bool ReadLinks(const nlohmann::json& value, std::map<std::string, std::string>& links, std::string& problem) {
    if (!value.is_object()) {
        problem = "must be an object of strings";
        return false;
    }
    // Filled on the side and moved into links at the end, so a bad entry halfway through cannot
    // leave a half-read map.
    std::map<std::string, std::string> read;
    for (const auto& [name, link] : value.items()) {
        if (!link.is_string()) {
            problem = "entry \"" + name + "\" must be a string";
            return false;
        }
        read[name] = link.get<std::string>();
    }
    links = std::move(read);
    return true;
}

// A scheme of its own: letters first, then letters, digits, "+", "-" or "."; none a page could load from.
bool IsMessageScheme(const std::string& scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (unsigned char c : scheme) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // Compared in lower case, so "HTTPS" is refused just like "https".
    const std::string lower = Lower(scheme);
    for (const char* taken : {"http", "https", "file", "ftp", "data", "javascript", "about", "blob", "ws", "wss"}) {
        if (lower == taken) return false;
    }
    return true;
}

// Adds at most one problem per value: the loopback test needs a parsed host, so an unusable URL
// returns early. With httpOnlyToLoopback set, plain http passes for this machine alone; without
// it, http to another host is accepted too.
void CheckBase(std::vector<std::string>& problems, const char* field, const std::string& value,
               bool httpOnlyToLoopback) {
    std::optional<ParsedUrl> url = ParseUrl(value);
    if (!url || url->Host.empty() || (url->Scheme != "http" && url->Scheme != "https")) {
        problems.push_back(std::string(field) + " must be an http or https URL");
        return;
    }
    if (httpOnlyToLoopback && url->Scheme == "http" && !IsLoopbackHost(url->Host)) {
        problems.push_back(std::string(field) + " uses plain http to " + url->Host +
                           ", which is not this machine; use https");
    }
}

}  // namespace

Settings Settings::Defaults() {
    return Settings();
}

Settings Settings::Load(const std::string& path) {
    Settings settings;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined gives false and is
    // treated like a missing file.
    if (!std::filesystem::exists(path, ec)) {
        Log::Info("Settings: no file at " + path + "; using defaults");
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings: cannot read " + path + "; using defaults");
        return settings;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json root;
    try {
        // The third argument makes bad input throw, which gives the catch below a message to log.
        // Comments are allowed in the file, though not in the links variable that ApplyEnvironment
        // parses.
        root = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Settings: " + path + " is not valid JSON (" + e.what() + "); using defaults");
        return settings;
    }
    // Text such as [] or 3 is valid JSON but has no keys to look up, so it ends in defaults too.
    if (!root.is_object()) {
        Log::Error("Settings: " + path + " must hold a JSON object; using defaults");
        return settings;
    }
    // Keeps known and unknown keys alike as text: "abc" stays abc, 5 becomes "5" and true becomes
    // "true". Get reaches these copies after the known fields, so an old file value never hides an
    // override.
    for (const auto& [key, value] : root.items()) {
        settings._extras[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    for (const Field& field : kFields) {
        auto it = root.find(field.key);
        // An absent key leaves the member at the default set in the class.
        if (it == root.end()) continue;
        // The value is not quoted in the message: this may be the storage key.
        if (!it->is_string()) {
            Log::Error("Settings: " + path + ": " + field.key + " must be a string; using its default");
            continue;
        }
        settings.*field.member = it->get<std::string>();
    }
    // On failure the map stays as the class made it, which is empty; one bad entry therefore drops
    // all the links in the file.
    if (auto it = root.find(kLinksKey); it != root.end()) {
        std::string problem;
        if (!ReadLinks(*it, settings.WebPageLinks, problem)) {
            Log::Error("Settings: " + path + ": " + kLinksKey + " " + problem + "; using none");
        }
    }
    return settings;
}

void Settings::ApplyEnvironment() {
    ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // Unset must stay distinct from empty: nullopt leaves the field alone, while an empty
        // string overwrites it.
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

// Takes the lookup as a parameter, so overrides can come from somewhere other than the process
// environment. String fields are assigned unchecked here; Validate finds bad ones later.
void Settings::ApplyEnvironment(const EnvironmentLookup& lookup) {
    for (const Field& field : kFields) {
        // A variable that is set but empty still overrides: that is how a file value is cleared.
        if (auto value = lookup(EnvironmentName(field.key))) this->*field.member = *value;
    }
    std::string name = EnvironmentName(kLinksKey);
    // The variable replaces the whole map and does not merge with the file's links, so {} clears
    // them. An empty value is not valid JSON, so unlike the string fields it is logged and
    // ignored.
    if (auto value = lookup(name)) {
        std::string problem;
        nlohmann::json links = nlohmann::json::parse(*value, nullptr, false);
        if (links.is_discarded()) {
            Log::Error("Settings: " + name + " is not valid JSON; ignored");
        } else if (!ReadLinks(links, WebPageLinks, problem)) {
            Log::Error("Settings: " + name + " " + problem + "; ignored");
        }
    }
}

// Runs through all the checks without stopping at the first failure, so one start shows the full
// list of problems. It changes nothing and reads the disk just for caFile.
std::vector<std::string> Settings::Validate() const {
    std::vector<std::string> problems;
    CheckBase(problems, "backendBase", BackendBase, true);
    CheckBase(problems, "contentBase", ContentBase, true);
    CheckBase(problems, "contentFallbackBase", ContentFallbackBase, false);
    CheckBase(problems, "statisticsEndpoint", StatisticsEndpoint, true);
    // Empty is accepted for this URL alone; the four bases above must parse.
    if (!ServiceUrl.empty()) CheckBase(problems, "serviceUrl", ServiceUrl, false);
    for (const auto& [name, link] : WebPageLinks) {
        // Names the entry in the message, as in "webPageLinks.help" for a link called help.
        std::string field = std::string(kLinksKey) + "." + name;
        CheckBase(problems, field.c_str(), link, false);
    }
    if (!IsMessageScheme(WebViewMessageScheme)) {
        problems.push_back(
            "webViewMessageScheme must be a scheme of its own (letters, digits, + - .), not one that "
            "loads pages");
    }
    if (!PackagePublicKey.empty() && (PackagePublicKey.size() != 64 || !IsHex(PackagePublicKey))) {
        problems.push_back("packagePublicKey must be 64 hex characters");
    }
    // 64 hex characters spell the 32 bytes of a ProtectedStorage key; empty passes, since a key
    // file is used then. The message leaves the value out because it is a secret.
    if (!ProtectedStorageKey.empty() && (ProtectedStorageKey.size() != 64 || !IsHex(ProtectedStorageKey))) {
        problems.push_back("protectedStorageKey must be 64 hex characters");
    }
    if (!CaFile.empty()) {
        std::error_code ec;
        // With an error_code a failed lookup counts as "not a file" and is reported, not thrown.
        if (!std::filesystem::is_regular_file(CaFile, ec)) problems.push_back("caFile " + CaFile + " is not a file");
    }
    // Case is ignored for the comparison, so "Warning" passes, but LogLevel itself keeps its
    // spelling.
    std::string level = Lower(LogLevel);
    if (level != "info" && level != "warning" && level != "error" && level != "exception") {
        problems.push_back("logLevel must be info, warning, error or exception");
    }
    if (!ForceReachability.empty() && !DeviceServices::ParseReachability(ForceReachability)) {
        problems.push_back("forceReachability must be empty, none, carrier or lan");
    }
    if (AppVersion.empty()) problems.push_back("appVersion must not be empty");
    return problems;
}

// Searches the known fields, then the links as JSON text, then the extras. The fallback def is for
// unknown keys; a known field that is empty answers with the empty string.
std::string Settings::Get(const std::string& key, const std::string& def) const {
    for (const Field& field : kFields) {
        if (key == field.key) return this->*field.member;
    }
    if (key == kLinksKey) return nlohmann::json(WebPageLinks).dump();
    auto it = _extras.find(key);
    return it == _extras.end() ? def : it->second;
}

// Puts an underscore before each capital, so "caFile" becomes LUMORA_CA_FILE. A run of capitals
// would be split letter by letter: "caURL" would give LUMORA_CA_U_R_L.
std::string Settings::EnvironmentName(std::string_view field) {
    std::string name = "LUMORA_";
    for (char c : field) {
        if (std::isupper(static_cast<unsigned char>(c))) name += '_';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace Engine
