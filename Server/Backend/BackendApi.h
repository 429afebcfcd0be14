#pragma once

#include "Server/Backend/ApiReply.h"
#include "Server/Backend/Clock.h"
#include "Server/Store/IStore.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora::Server {

class CourseCatalogue;
class ISmsSender;
class PasswordHasher;

struct BackendLimits {
    std::int64_t CodeLifetimeSeconds = 300;
    int CodeMaxAttempts = 5;
    SmsLimits Sms;
    LoginLimits Login;
    std::int64_t TokenLifetimeSeconds = 30 * 24 * 3600;
};

// One call of the JSON API, already read off the wire.
struct BackendRequest {
    // Below "/app", e.g. "/login".
    std::string Path;
    std::string Body;
    // The header "X-Authorization-With", as sent.
    std::string Token;
    std::string ClientAddress;
};

// The JSON API: accounts, SMS codes, tokens, questionnaire, course catalogues, cancellation. Bad input of any
// kind gets an envelope with a failure code and changes nothing. Safe to call from several threads at once.
class BackendApi {
public:
    // `sms` may be null: "/send_code" then fails and nothing is sent. SMS codes are kept as their HMAC under
    // `codeKey`, so that a reader of the store cannot try the million codes offline.
    BackendApi(IStore& store, ISmsSender* sms, PasswordHasher& hasher, CourseCatalogue& catalogue, Clock clock,
               std::string codeKey, BackendLimits limits = {});

    ApiReply Handle(const BackendRequest& request);

    // Creates the account if needed and sets its password; false and `error` for a bad phone or password.
    bool EnsureAccountWithPassword(const std::string& phone, const std::string& password, std::string& error);

    // 11 ASCII digits, the first a 1.
    static bool IsValidPhone(std::string_view phone);

    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr size_t kMaxPasswordBytes = 128;

private:
    using Json = nlohmann::json;

    ApiReply SendCode(const Json& body, const std::string& clientAddress);
    ApiReply CodeRegisterLogin(const Json& body);
    ApiReply PasswordLogin(const Json& body, const std::string& clientAddress);
    ApiReply ForgetPassword(const Json& body, const std::string& clientAddress);
    // The "not registered" reply, counted against the address; or the over-budget one once it has used its share.
    ApiReply UnknownPhone(const std::string& clientAddress);
    ApiReply HomePage(const Account& account);
    ApiReply SaveRivozoLabels(const Account& account, const Json& body);
    ApiReply CourseModuleList(const Json& body);
    ApiReply WriteOff(const Account& account);

    std::optional<Account> Authorise(const std::string& token);
    // nullopt when the code is accepted (and consumed), else the failure reply.
    std::optional<ApiReply> CheckCode(const std::string& phone, const std::string& purpose, const std::string& code);
    ApiReply IssueLogin(const Account& account);
    std::string CodeHash(const std::string& phone, const std::string& purpose, const std::string& code) const;

    IStore& _store;
    ISmsSender* _sms;
    PasswordHasher& _hasher;
    CourseCatalogue& _catalogue;
    Clock _clock;
    std::string _codeKey;
    BackendLimits _limits;
};

}  // namespace Lumora::Server
