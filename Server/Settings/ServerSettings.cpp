/*
 * Builds a ServerSettings by writing one source after another into the same object, so a later
 * source overwrites an earlier one field by field. FromCommandLine drives this: ApplyFile and
 * ApplyEnvironment both look keys up in the table from Fields() and convert values by member type,
 * then the flags are applied. The first value that cannot be converted ends the run with an error,
 * and the half-filled object is dropped. Ranges and combinations of fields are not examined on the
 * way; that is left to Validate, which has to be called on the finished object.
 */
#include "Server/Settings/ServerSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <variant>

namespace Lumora::Server {
namespace {

using Json = nlohmann::json;

// Ties one key to the member it fills. The type held in Member selects the conversion in
// SetFromText and SetFromJson, whose last branch takes whatever is neither string nor int as a
// bool, so a fourth member type needs a branch of its own in both.
struct Field {
    const char* Key;
    std::variant<std::string ServerSettings::*, int ServerSettings::*, bool ServerSettings::*> Member;
    bool Secret;
};

// The settings file's keys; "listen" is handled apart because it fills two fields.
const std::vector<Field>& Fields() {
    // Built on first use and kept for the life of the process, so ApplyFile can hold a pointer to
    // an entry. An entry added here is at once accepted in the settings file and looked up in the
    // environment; a command line flag has to be added separately.
    static const std::vector<Field> fields = {
        {"backend", &ServerSettings::Backend, false},
        {"contentDir", &ServerSettings::ContentDir, false},
        {"dataDir", &ServerSettings::DataDir, false},
        {"postgres", &ServerSettings::Postgres, true},
        {"seed", &ServerSettings::Seed, false},
        {"tlsCert", &ServerSettings::TlsCert, false},
        {"tlsKey", &ServerSettings::TlsKey, false},
        {"smsSender", &ServerSettings::SmsSender, false},
        {"smsGatewayUrl", &ServerSettings::SmsGatewayUrl, false},
        {"smsApiKey", &ServerSettings::SmsApiKey, true},
        {"devAccount", &ServerSettings::DevAccount, true},
        {"codeKey", &ServerSettings::CodeKey, true},
        {"threads", &ServerSettings::Threads, false},
        {"storeConnections", &ServerSettings::StoreConnections, false},
        {"tokenDays", &ServerSettings::TokenDays, false},
        {"smsBudgetPerHour", &ServerSettings::SmsBudgetPerHour, false},
        {"smsDailyPerPhone", &ServerSettings::SmsDailyPerPhone, false},
        {"loginFailuresPerPhone", &ServerSettings::LoginFailuresPerPhone, false},
        {"loginFailuresPerAddress", &ServerSettings::LoginFailuresPerAddress, false},
        {"trustForwardedFor", &ServerSettings::TrustForwardedFor, false},
        {"requestLog", &ServerSettings::RequestLog, false},
        {"requestLogFile", &ServerSettings::RequestLogFile, false},
        {"requestLogMegabytes", &ServerSettings::RequestLogMegabytes, false},
        {"logLevel", &ServerSettings::LogLevel, false},
    };
    return fields;
}

// "smsApiKey" -> "LUMORA_SERVER_SMS_API_KEY".
std::string EnvironmentName(const std::string& key) {
    std::string name = "LUMORA_SERVER_";
    for (char c : key) {
        // Each capital gets its own underscore, so a key with a run of capitals would be split
        // letter by letter: "tlsCert" gives TLS_CERT, but "tlsCA" would give TLS_C_A.
        if (std::isupper(static_cast<unsigned char>(c))) name.push_back('_');
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return name;
}

// The whole text must be one decimal number: "64x", " 64", "+64" and values too large for an int
// are refused, while "-1" passes. With "64x" the 64 has already been written to `out` when false
// is returned, so callers must not use `out` after a failure.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Only these four lower-case spellings count; "True" or "yes" is refused and leaves `out` as it
// was.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "true") return out = true, true;
    if (text == "0" || text == "false") return out = false, true;
    return false;
}

// A value given as text (environment): converted by the field's type. Secrets are never quoted back.
bool SetFromText(ServerSettings& settings, const Field& field, const std::string& text, std::string& error) {
    bool ok = std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                settings.*member = text;
                return true;
            } else if constexpr (std::is_same_v<T, int>) {
                return ParseInt(text, settings.*member);
            } else {
                return ParseBool(text, settings.*member);
            }
        },
        field.Member);
    // The key is always named, but the text is added only for fields not marked Secret, since this
    // message leaves the function through `error`.
    if (!ok) error = std::string("bad value for ") + field.Key + (field.Secret ? "" : ": " + text);
    return ok;
}

// No conversion between JSON types: "threads": "64" and "threads": 64.0 are both refused, unlike
// the environment, where everything arrives as text.
bool SetFromJson(ServerSettings& settings, const Field& field, const Json& value, std::string& error) {
    bool ok = std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) return false;
                settings.*member = value.get<std::string>();
            } else if constexpr (std::is_same_v<T, int>) {
                if (!value.is_number_integer()) return false;
                settings.*member = value.get<int>();
            } else {
                if (!value.is_boolean()) return false;
                settings.*member = value.get<bool>();
            }
            return true;
        },
        field.Member);
    if (!ok) error = std::string("settings file: \"") + field.Key + "\" has the wrong type";
    return ok;
}

bool ApplyFile(ServerSettings& settings, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the settings file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so a syntax error or an empty file gives a discarded
    // value, which the next check catches together with valid JSON that is not an object.
    Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the settings file " + path + " is not a JSON object";
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == "listen") {
            if (!it->is_string() ||
                !ServerSettings::ParseListen(it->get<std::string>(), settings.Host, settings.Port)) {
                error = "settings file: \"listen\" must be \"HOST:PORT\"";
                return false;
            }
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : Fields()) {
            if (it.key() == f.Key) field = &f;
        }
        // A misspelt key stops the start instead of silently leaving a default in force. The
        // environment has no such check, because only the names of known keys are ever asked for.
        if (!field) {
            error = "settings file: unknown key \"" + it.key() + "\"";
            return false;
        }
        if (!SetFromJson(settings, *field, *it, error)) return false;
    }
    return true;
}

bool ApplyEnvironment(ServerSettings& settings, const ServerSettings::EnvironmentLookup& environment,
                      std::string& error) {
    if (auto listen = environment("LUMORA_SERVER_LISTEN")) {
        if (!ServerSettings::ParseListen(*listen, settings.Host, settings.Port)) {
            error = "LUMORA_SERVER_LISTEN must be HOST:PORT";
            return false;
        }
    }
    for (const Field& field : Fields()) {
        // A variable set to nothing still counts as given when the lookup returns an empty string:
        // it clears a string field that the file had filled, and is an error for a number or a
        // bool.
        if (auto value = environment(EnvironmentName(field.Key))) {
            if (!SetFromText(settings, field, *value, error)) return false;
        }
    }
    return true;
}

}  // namespace

bool ServerSettings::ParseListen(const std::string& text, std::string& host, int& port) {
    // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:8470"
    // splits into "[::1]" and "8470", and the host is kept without brackets as "::1".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    }
    // Parsed into a local so that `host` and `port` change only when the whole text is good. Port
    // 0 is accepted.
    int number = 0;
    if (!ParseInt(text.substr(colon + 1), number) || number < 0 || number > 65535) return false;
    host = name;
    port = number;
    return true;
}

ServerSettings::EnvironmentLookup ServerSettings::ProcessEnvironment() {
    // Keeps an unset variable (nullopt) apart from one set to an empty string, and copies the
    // value out of the process environment.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::string ServerSettings::Usage() {
    return "usage: lumora-server [--backend] [--content DIR] [--listen HOST:PORT] [--data DIR] [--config FILE]\n"
           "                     [--seed FILE] [--sms-console] [--dev-account PHONE:PASSWORD]\n"
           "                     [--postgres CONNINFO] [--tls-cert FILE --tls-key FILE]\n";
}

std::optional<ServerSettings> ServerSettings::FromCommandLine(const std::vector<std::string>& args,
                                                              const EnvironmentLookup& environment,
                                                              std::string& error) {
    ServerSettings settings;
    // The file comes first whatever its place on the line, so that every flag overrides it.
    for (size_t i = 0; i < args.size(); ++i) {
        // Several --config files are applied in order, so a later one overrides the keys it shares
        // with an earlier one.
        if (args[i] == "--config") {
            if (i + 1 >= args.size()) {
                error = "--config needs a file";
                return std::nullopt;
            }
            if (!ApplyFile(settings, args[i + 1], error)) return std::nullopt;
        }
    }
    if (!ApplyEnvironment(settings, environment, error)) return std::nullopt;

    struct Flag {
        const char* Name;
        std::string ServerSettings::*Member;
    };
    static const Flag kValueFlags[] = {
        {"--content", &ServerSettings::ContentDir}, {"--data", &ServerSettings::DataDir},
        {"--seed", &ServerSettings::Seed},          {"--dev-account", &ServerSettings::DevAccount},
        {"--postgres", &ServerSettings::Postgres},  {"--tls-cert", &ServerSettings::TlsCert},
        {"--tls-key", &ServerSettings::TlsKey},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--backend") {
            settings.Backend = true;
            continue;
        }
        if (arg == "--sms-console") {
            settings.SmsSender = "console";
            continue;
        }
        // These two take a value but do not simply fill a string member, so they are missing from
        // kValueFlags and handled by hand below.
        bool needsValue = arg == "--config" || arg == "--listen";
        const Flag* flag = nullptr;
        for (const Flag& f : kValueFlags) {
            if (arg == f.Name) flag = &f;
        }
        if (!flag && !needsValue) {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Stepping `i` here keeps the value from being read as a flag in the next round.
        const std::string& value = args[++i];
        // The file was applied in the first pass; applying it again here would undo flags that
        // stand before it.
        if (arg == "--config") continue;
        if (arg == "--listen") {
            if (!ParseListen(value, settings.Host, settings.Port)) {
                error = "--listen must be HOST:PORT";
                return std::nullopt;
            }
            continue;
        }
        // `flag` is set here: an argument without a table entry was either refused above or was
        // one of the two handled just before.
        settings.*(flag->Member) = value;
    }
    return settings;
}

// Gathers every problem instead of stopping at the first, so one failed start shows all that has
// to be corrected.
std::vector<std::string> ServerSettings::Validate() const {
    std::vector<std::string> problems;
    if (Host.empty()) problems.push_back("the listen host is empty");
    // True when exactly one of the two is given. Tls() looks at the certificate alone, so a
    // missing key has to be caught here.
    if (TlsCert.empty() != TlsKey.empty()) problems.push_back("--tls-cert and --tls-key go together");
    if (SmsSender != "" && SmsSender != "console" && SmsSender != "http") {
        problems.push_back("smsSender must be \"console\" or \"http\"");
    }
    if (SmsSender == "http" && SmsGatewayUrl.empty()) problems.push_back("the http SMS sender needs smsGatewayUrl");
    if (!DevAccount.empty() && DevAccount.find(':') == std::string::npos) {
        problems.push_back("the development account must be PHONE:PASSWORD");
    }
    if (Threads < 4 || Threads > 4096) problems.push_back("threads must be 4 to 4096");
    if (StoreConnections < 0 || StoreConnections > 256) problems.push_back("storeConnections must be 0 to 256");
    if (TokenDays < 1 || TokenDays > 3650) problems.push_back("tokenDays must be 1 to 3650");
    if (SmsBudgetPerHour < 1) problems.push_back("smsBudgetPerHour must be at least 1");
    if (SmsDailyPerPhone < 1) problems.push_back("smsDailyPerPhone must be at least 1");
    if (LoginFailuresPerPhone < 1 || LoginFailuresPerAddress < 1) {
        problems.push_back("loginFailuresPerPhone and loginFailuresPerAddress must be at least 1");
    }
    if (RequestLogMegabytes < 1) problems.push_back("requestLogMegabytes must be at least 1");
    // Codes are kept as their HMAC: processes with keys of their own would each refuse the codes the others sent.
    if (ServesBackend() && !Postgres.empty() && CodeKey.empty()) {
        problems.push_back("a backend on PostgreSQL needs codeKey (the same on every process sharing the database)");
    }
    if (LogLevel != "info" && LogLevel != "warning" && LogLevel != "error") {
        problems.push_back("logLevel must be info, warning or error");
    }
    return problems;
}

std::string ServerSettings::Url(int port) const {
    std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return std::string(Tls() ? "https" : "http") + "://" + host + ":" + std::to_string(port);
}

}  // namespace Lumora::Server
