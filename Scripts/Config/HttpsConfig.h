#pragma once

#include <map>
#include <string>

namespace Engine {
class Settings;
}

// The endpoints. The hosts are deployment settings (filled by Apply at start-up, the local embedded servers
// until then); the folders and interface paths are fixed.
class HttpsConfig {
public:
    HttpsConfig() = delete;

    // Customer-service chat link, opened in the system browser.
    static std::string ServiceUrl;
    // Content server base followed by the product folder.
    static std::string ResourceUrl;
    // The content server's plain-http fallback base followed by the product folder (asset packages only).
    static std::string FallbackUrl;
    // Content server base followed by the second product folder.
    static std::string ResourceUrl2;
    // The statistics log endpoint; it ends in "&", so the report's query follows it directly.
    static std::string FormErrorLog;
    // Backend base followed by "/app".
    static std::string FormalUrl;
    // The key asset-package manifests must be signed with (hex Ed25519 public key); empty refuses every package.
    static std::string PackagePublicKey;

    static inline const std::string ProductFolder = "/Lumora";
    static inline const std::string ProductFolder2 = "/Tessival";
    static inline const std::string BackendFolder = "/app";

    static inline const std::string SendCode = "/send_code";
    static inline const std::string ModifyPassword = "/forget_password";
    static inline const std::string CodeLogin = "/code_register_login";
    static inline const std::string PasswordLogin = "/login";
    static inline const std::string UserWriteOff = "/user_write_off";
    static inline const std::string UserHomePage = "/user_home_page";
    static inline const std::string UserRivozoLabels = "/user_rivozo_labels";
    static inline const std::string CourseModuleList = "/lmrxCourseModuleList";

    // An in-app web page: the webPageLinks setting `name` ("dataDashboard"), else the content tree's `page`
    // (ResourceUrl + "/WebPage/" + page).
    static std::string WebPageLink(const std::string& name, const std::string& page);
    static std::map<std::string, std::string> WebPageLinks;

    // Takes the hosts from settings that passed Settings::Validate (which refuses plain http to other hosts).
    // A trailing "/" of a base is dropped so the fixed paths join cleanly.
    static void Apply(const Engine::Settings& settings);
};
