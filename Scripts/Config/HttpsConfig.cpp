/*
 * Holds the endpoint strings as shared static state and derives them from one settings object.
 * Defaults go in during static initialisation and again on each static reset, so settings applied
 * earlier must be applied again after a reset.
 */
#include "Scripts/Config/HttpsConfig.h"

#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Settings.h"

std::string HttpsConfig::ServiceUrl;
std::string HttpsConfig::ResourceUrl;
std::string HttpsConfig::FallbackUrl;
std::string HttpsConfig::ResourceUrl2;
std::string HttpsConfig::FormErrorLog;
std::string HttpsConfig::FormalUrl;
std::string HttpsConfig::PackagePublicKey;
std::map<std::string, std::string> HttpsConfig::WebPageLinks;

namespace {

// Drops every trailing slash, so "base//" becomes "base"; an empty base stays empty.
std::string WithoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Defined after the fields above, so they are constructed before the defaults go into them.
const bool s_defaults = (HttpsConfig::Apply(Engine::Settings::Defaults()), true);
Engine::StaticResetEntry s_reset([] { HttpsConfig::Apply(Engine::Settings::Defaults()); });

}  // namespace

void HttpsConfig::Apply(const Engine::Settings& settings) {
    const std::string content = WithoutTrailingSlash(settings.ContentBase);
    ServiceUrl = settings.ServiceUrl;
    ResourceUrl = content + ProductFolder;
    FallbackUrl = WithoutTrailingSlash(settings.ContentFallbackBase) + ProductFolder;
    ResourceUrl2 = content + ProductFolder2;
    // Kept as given, because the report's query is appended directly to its end.
    FormErrorLog = settings.StatisticsEndpoint;
    FormalUrl = WithoutTrailingSlash(settings.BackendBase) + BackendFolder;
    PackagePublicKey = settings.PackagePublicKey;
    WebPageLinks = settings.WebPageLinks;
}

// A configured link wins and `page` is then ignored. Using find keeps a missing name from being
// inserted into the map.
std::string HttpsConfig::WebPageLink(const std::string& name, const std::string& page) {
    auto it = WebPageLinks.find(name);
    return it != WebPageLinks.end() ? it->second : ResourceUrl + "/WebPage/" + page;
}
