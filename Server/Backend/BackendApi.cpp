/*
 * Answers one API request with one JSON envelope: Handle matches the path, parses the body,
 * resolves the token where the route needs a login, and passes on to one method per route. Those
 * methods read their fields through the Read helpers, which stop at the first bad field and leave
 * the reply in an optional. Tokens and SMS codes reach the store only as hashes, so a check
 * recomputes the hash and compares that. SendCode stores a code under a purpose and CheckCode uses
 * it up under the same purpose; both login routes end in IssueLogin.
 */
#include "Server/Backend/BackendApi.h"

#include "Engine/Core/Log.h"
#include "Server/Catalogue/CourseCatalogue.h"
#include "Server/Security/PasswordHasher.h"
#include "Server/Security/Secrets.h"
#include "Server/Sms/ISmsSender.h"

#include <nlohmann/json.hpp>

namespace Lumora::Server {
namespace {

using Json = nlohmann::json;

// The outer object counts as level 1, so 16 open brackets pass and the 17th is refused.
constexpr int kMaxJsonDepth = 16;
constexpr size_t kMaxDeviceInfoBytes = 4096;
constexpr size_t kMaxLabelsBytes = 2048;
// The purpose is part of the store key and of the code's hash. Changing either text makes codes
// already sent under it unacceptable.
constexpr const char* kLoginPurpose = "login";
constexpr const char* kPasswordPurpose = "password";

// nlohmann's parser keeps its own stack, but a reply is never nested this deep: refusing early keeps hostile
// bodies cheap.
bool NestingWithin(const std::string& text, int limit) {
    // Counts brackets outside strings only: {"a":"[["} reaches depth 1. Whether brackets pair up
    // correctly is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

ApiReply BadField(const char* key) {
    return ApiReply::Fail(ApiCode::BadRequest, std::string("参数错误：") + key);
}

// A field that must be present and a string; `failure` holds the reply when it is not.
bool ReadText(const Json& body, const char* key, std::string& out, std::optional<ApiReply>& failure) {
    // An explicit null is refused like a missing key, and so is a number. A blank request body
    // arrives here as an empty object, so its required fields are reported one at a time, the
    // first one read coming first.
    auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        failure = BadField(key);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadPhone(const Json& body, std::string& phone, std::optional<ApiReply>& failure) {
    if (!ReadText(body, "phone", phone, failure)) return false;
    if (!BackendApi::IsValidPhone(phone)) {
        failure = ApiReply::Fail(ApiCode::BadRequest, "请输入正确的11位手机号");
        return false;
    }
    return true;
}

bool ReadCode(const Json& body, std::string& code, std::optional<ApiReply>& failure) {
    if (!ReadText(body, "code", code, failure)) return false;
    // Six bytes, each an ASCII digit: "12345a" fails on its last character, and two full-width
    // digits, also six bytes in UTF-8, fail on their first byte.
    bool digits = code.size() == 6;
    for (char c : code) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        failure = ApiReply::Fail(ApiCode::BadRequest, "请输入6位数字验证码");
        return false;
    }
    return true;
}

bool ReadPassword(const Json& body, std::string& password, std::optional<ApiReply>& failure) {
    if (!ReadText(body, "password", password, failure)) return false;
    // Both limits count bytes of UTF-8, not characters. The upper one also bounds how much text is
    // handed to the hasher.
    if (password.size() < BackendApi::kMinPasswordBytes) {
        failure = ApiReply::Fail(ApiCode::BadRequest, "密码长度不能少于6位");
        return false;
    }
    if (password.size() > BackendApi::kMaxPasswordBytes) {
        failure = ApiReply::Fail(ApiCode::BadRequest, "密码长度不能超过128位");
        return false;
    }
    return true;
}

// The value must be the JSON string "5"; the number 5 is already refused by ReadText.
bool ReadUserType(const Json& body, std::optional<ApiReply>& failure) {
    std::string userType;
    if (!ReadText(body, "userType", userType, failure)) return false;
    if (userType != "5") {
        failure = BadField("userType");
        return false;
    }
    return true;
}

// The 401 is in the envelope only; the HTTP status stays at Fail's default of 200.
ApiReply Unauthorised() {
    return ApiReply::Fail(ApiCode::Unauthorized, "登录已失效，请重新登录");
}

ApiReply OverBudget() {
    return ApiReply::Fail(ApiCode::TooManyRequests, "获取验证码次数过多，请稍后再试");
}

// "45秒", or whole minutes (rounded up) from two minutes on.
std::string WaitText(std::int64_t seconds) {
    // 119 gives "119秒"; 120 gives (120 + 59) / 60 = 2 minutes and 121 gives 180 / 60 = 3, so the
    // user is not told to come back too early.
    if (seconds < 120) return std::to_string(seconds) + "秒";
    return std::to_string((seconds + 59) / 60) + "分钟";
}

// Keeps the first three and last four digits: 10000001234 becomes 100****1234. The phone must have
// at least 7 characters, or substr(7) throws.
std::string MaskedPhone(const std::string& phone) {
    return phone.substr(0, 3) + "****" + phone.substr(7);
}

}  // namespace

// The store, hasher and catalogue are held by reference and the sender by pointer, so all of them
// must outlive this object.
BackendApi::BackendApi(IStore& store, ISmsSender* sms, PasswordHasher& hasher, CourseCatalogue& catalogue, Clock clock,
                       std::string codeKey, BackendLimits limits)
    : _store(store),
      _sms(sms),
      _hasher(hasher),
      _catalogue(catalogue),
      _clock(std::move(clock)),
      _codeKey(std::move(codeKey)),
      _limits(limits) {}

bool BackendApi::IsValidPhone(std::string_view phone) {
    // The length is tested first, which keeps phone[0] within bounds for an empty view.
    if (phone.size() != 11 || phone[0] != '1') return false;
    for (char c : phone) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The checks run in a fixed order: path, body, token, then the route's own fields. An unknown path
// therefore gets 404 even with a malformed body, and a malformed body is refused before the token
// is looked up.
ApiReply BackendApi::Handle(const BackendRequest& request) {
    enum class Route { SendCode, CodeLogin, Login, ForgetPassword, HomePage, RivozoLabels, CourseList, WriteOff };
    struct Entry {
        const char* Path;
        Route Which;
        bool NeedsLogin;
    };
    // Paths are compared exactly, case and trailing slash included. A route whose case below
    // dereferences the account must have NeedsLogin set to true.
    static constexpr Entry kRoutes[] = {
        {"/send_code", Route::SendCode, false},
        {"/code_register_login", Route::CodeLogin, false},
        {"/login", Route::Login, false},
        {"/forget_password", Route::ForgetPassword, false},
        {"/user_home_page", Route::HomePage, true},
        {"/user_rivozo_labels", Route::RivozoLabels, true},
        {"/lmrxCourseModuleList", Route::CourseList, true},
        {"/user_write_off", Route::WriteOff, true},
    };
    const Entry* route = nullptr;
    for (const Entry& entry : kRoutes) {
        if (request.Path == entry.Path) route = &entry;
    }
    if (!route) return ApiReply::Fail(ApiCode::NotFound, "接口不存在", 404);

    // A body that is empty or only whitespace counts as {}, so routes without fields can be called
    // with no body at all.
    Json body = Json::object();
    bool blank = request.Body.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) {
        // Must come before the parse, since its purpose is to spare the parser deeply nested
        // input.
        if (!NestingWithin(request.Body, kMaxJsonDepth)) {
            return ApiReply::Fail(ApiCode::BadRequest, "请求格式错误", 400);
        }
        // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
        // Arrays and bare values parse, but the handlers look fields up by key, so only an object
        // goes on.
        body = Json::parse(request.Body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            return ApiReply::Fail(ApiCode::BadRequest, "请求格式错误", 400);
        }
    }

    try {
        // Stays empty on routes without a login; the cases that use *account are those where the
        // check below has filled it.
        std::optional<Account> account;
        if (route->NeedsLogin) {
            account = Authorise(request.Token);
            if (!account) return Unauthorised();
        }
        switch (route->Which) {
            case Route::SendCode:
                return SendCode(body, request.ClientAddress);
            case Route::CodeLogin:
                return CodeRegisterLogin(body);
            case Route::Login:
                return PasswordLogin(body, request.ClientAddress);
            case Route::ForgetPassword:
                return ForgetPassword(body, request.ClientAddress);
            case Route::HomePage:
                return HomePage(*account);
            case Route::RivozoLabels:
                return SaveRivozoLabels(*account, body);
            case Route::CourseList:
                return CourseModuleList(body);
            case Route::WriteOff:
                return WriteOff(*account);
        }
    } catch (const StoreError& e) {
        // The details go to the log, while the client gets the general message below.
        Engine::Log::Error(std::string("backend: storage failed on ") + route->Path + ": " + e.what());
    }
    // Reached after a StoreError, as each case of the switch returns.
    return ApiReply::Fail(ApiCode::ServerError, "服务器繁忙，请稍后重试");
}

std::optional<Account> BackendApi::Authorise(const std::string& token) {
    // Anything but a token of ours is refused before it reaches the store.
    if (!Secrets::IsHex(token, 64)) return std::nullopt;
    // IssueLogin stored the SHA-256 of the token, so the lookup has to hash the presented token in
    // the same way.
    return _store.FindAccountByToken(Secrets::Sha256Hex(token), _clock());
}

// Binding phone and purpose into the HMAC makes a code valid for one phone and one use: the input
// reads like "10000001234:login:123456". Codes pending under another _codeKey no longer match.
std::string BackendApi::CodeHash(const std::string& phone, const std::string& purpose, const std::string& code) const {
    return Secrets::HmacSha256Hex(_codeKey, phone + ":" + purpose + ":" + code);
}

// Draws on the same limits as real sends, so asking about unregistered phones is rationed per
// address. Used by both SendCode and ForgetPassword.
ApiReply BackendApi::UnknownPhone(const std::string& clientAddress) {
    if (!_store.CountUnknownPhone(clientAddress, _clock(), _limits.Sms)) return OverBudget();
    return ApiReply::Fail(ApiCode::AccountMissing, "该手机号尚未注册，请先使用验证码登录");
}

ApiReply BackendApi::SendCode(const Json& body, const std::string& clientAddress) {
    std::optional<ApiReply> failure;
    std::string phone;
    std::string type;
    if (!ReadPhone(body, phone, failure) || !ReadText(body, "type", type, failure)) return *failure;
    // "1" asks for a login code and "2" for a password code; both are strings, unlike the integer
    // type in CourseModuleList.
    if (type != "1" && type != "2") return BadField("type");
    // Checked before anything is reserved, so a server without a sender does not use up the
    // phone's allowance.
    if (!_sms) return ApiReply::Fail(ApiCode::SmsUnavailable, "短信服务未配置，暂时无法发送验证码");
    const std::string purpose = type == "1" ? kLoginPurpose : kPasswordPurpose;
    // A password code is for an existing account only; a login code may register the phone.
    if (purpose == kPasswordPurpose && !_store.FindAccountByPhone(phone)) return UnknownPhone(clientAddress);
    // One reading serves both the reservation and the code's lifetime. With the default of 300
    // seconds, a code made at 1000 gets 1300 as its expiry.
    const std::int64_t now = _clock();
    // The send is booked before it happens and given back if it fails; counting it afterwards
    // would let simultaneous requests all pass the limit.
    SendReservationResult reservation = _store.ReserveSmsSend(phone, clientAddress, now, _limits.Sms);
    if (reservation.Result == SendReservation::TooSoon) {
        return ApiReply::Fail(ApiCode::TooManyRequests,
                              "验证码发送过于频繁，请" + std::to_string(reservation.RetryAfterSeconds) + "秒后再试");
    }
    if (reservation.Result == SendReservation::OverBudget) return OverBudget();
    if (reservation.Result == SendReservation::DailyCap) {
        return ApiReply::Fail(ApiCode::TooManyRequests, "今日获取验证码次数已达上限，请明天再试");
    }
    std::string code = Secrets::NewDigits(6);
    // Stored before it is sent, so a user who types the code at once finds it in the store.
    _store.PutSmsCode(phone, purpose, CodeHash(phone, purpose, code), now, now + _limits.CodeLifetimeSeconds);
    // A failed send undoes both steps: the code nobody received is deleted, and the reservation is
    // released so that the user can retry without waiting for it.
    if (!_sms->Send(phone, code)) {
        _store.DeleteSmsCode(phone, purpose);
        _store.ReleaseSmsSend(phone, clientAddress);
        return ApiReply::Fail(ApiCode::SmsUnavailable, "短信发送失败，请稍后重试");
    }
    return ApiReply::Ok(nlohmann::ordered_json::object());
}

// Hashes the typed code and lets the store compare, count the attempt and consume the code in a
// single call. Callers should finish their other input checks first, because an accepted code
// cannot be used again.
std::optional<ApiReply> BackendApi::CheckCode(const std::string& phone, const std::string& purpose,
                                              const std::string& code) {
    switch (_store.ConsumeSmsCode(phone, purpose, CodeHash(phone, purpose, code), _clock(), _limits.CodeMaxAttempts)) {
        case CodeCheck::Accepted:
            return std::nullopt;
        case CodeCheck::Wrong:
            return ApiReply::Fail(ApiCode::CodeRejected, "验证码错误");
        case CodeCheck::Expired:
            return ApiReply::Fail(ApiCode::CodeRejected, "验证码已过期，请重新获取");
        case CodeCheck::Exhausted:
            return ApiReply::Fail(ApiCode::CodeRejected, "验证码错误次数过多，请重新获取");
        // Leaves the switch for the last reply, which asks the user to request a code first.
        case CodeCheck::Missing:
            break;
    }
    return ApiReply::Fail(ApiCode::CodeRejected, "请先获取验证码");
}

// The plain token exists only in this reply; the store gets its hash, so a lost token cannot be
// read back and the user has to log in again. Each call adds a new token and removes no earlier
// ones.
ApiReply BackendApi::IssueLogin(const Account& account) {
    const std::int64_t now = _clock();
    std::string token = Secrets::NewToken();
    // The default lifetime is 30 * 24 * 3600 = 2,592,000 seconds, which is 30 days.
    _store.AddToken(Secrets::Sha256Hex(token), account.Id, now, now + _limits.TokenLifetimeSeconds);
    nlohmann::ordered_json data;
    data["token"] = token;
    // Sent as a string, here and in HomePage, so a large id does not lose digits in a client that
    // reads numbers as doubles.
    data["uid"] = std::to_string(account.Id);
    data["phone"] = account.Phone;
    data["name"] = MaskedPhone(account.Phone);
    data["gender"] = "";
    data["age"] = "";
    data["headImg"] = "";
    // The last four digits: 10000001234 becomes "用户1234".
    data["nickName"] = "用户" + account.Phone.substr(7);
    return ApiReply::Ok(data);
}

ApiReply BackendApi::CodeRegisterLogin(const Json& body) {
    std::optional<ApiReply> failure;
    std::string phone;
    std::string code;
    if (!ReadPhone(body, phone, failure) || !ReadCode(body, code, failure) || !ReadUserType(body, failure)) {
        return *failure;
    }
    std::string deviceInfo;
    // The field is optional, but when present it must be a string of at most 4096 bytes. This is
    // settled before CheckCode so that a bad value does not cost the user the code.
    bool hasDevice = body.contains("deviceType");
    if (hasDevice && !ReadText(body, "deviceType", deviceInfo, failure)) return *failure;
    if (deviceInfo.size() > kMaxDeviceInfoBytes) return BadField("deviceType");
    if (auto rejected = CheckCode(phone, kLoginPurpose, code)) return *rejected;
    bool created = false;
    // Login and registration are one step: an accepted code proves control of the phone, so a
    // missing account is created here.
    Account account = _store.FindOrCreateAccount(phone, _clock(), created);
    // A login that sends no deviceType leaves the stored one as it is.
    if (hasDevice) _store.SetDeviceInfo(account.Id, deviceInfo);
    if (created) Engine::Log::Info("backend: account " + std::to_string(account.Id) + " registered");
    return IssueLogin(account);
}

ApiReply BackendApi::PasswordLogin(const Json& body, const std::string& clientAddress) {
    std::optional<ApiReply> failure;
    std::string phone;
    std::string password;
    if (!ReadPhone(body, phone, failure) || !ReadPassword(body, password, failure) || !ReadUserType(body, failure)) {
        return *failure;
    }
    // Counted before the password is checked: a locked phone or address costs no hash and tells nothing.
    LoginGate gate = _store.BeginLogin(phone, clientAddress, _clock(), _limits.Login);
    if (!gate.Allowed) {
        return ApiReply::Fail(ApiCode::TooManyRequests,
                              "密码错误次数过多，请" + WaitText(gate.RetryAfterSeconds) + "后再试");
    }
    std::optional<Account> account = _store.FindAccountByPhone(phone);
    bool accepted = false;
    // An unknown phone and an account without a password both take the else branch. The password
    // still goes to the hasher there, and the reply is the same as for a wrong password, so it
    // does not reveal which phones are registered.
    if (account && !account->PasswordHash.empty()) {
        accepted = _hasher.Verify(account->PasswordHash, password);
    } else {
        _hasher.VerifyNothing(password);
    }
    if (!accepted) return ApiReply::Fail(ApiCode::LoginFailed, "手机号或密码错误");
    // BeginLogin counted this attempt before its outcome was known, so a success has to be
    // reported back to the store.
    _store.LoginSucceeded(phone, clientAddress, _limits.Login);
    // The account is present here, because accepted can become true only in the branch that tested
    // it.
    return IssueLogin(*account);
}

ApiReply BackendApi::ForgetPassword(const Json& body, const std::string& clientAddress) {
    std::optional<ApiReply> failure;
    std::string phone;
    std::string code;
    std::string password;
    if (!ReadPhone(body, phone, failure) || !ReadCode(body, code, failure) || !ReadPassword(body, password, failure) ||
        !ReadUserType(body, failure)) {
        return *failure;
    }
    // Looked up before the code is checked, so an unregistered phone is counted against the
    // address and consumes no code.
    std::optional<Account> account = _store.FindAccountByPhone(phone);
    if (!account) return UnknownPhone(clientAddress);
    if (auto rejected = CheckCode(phone, kPasswordPurpose, code)) return *rejected;
    std::optional<std::string> hash = _hasher.Hash(password);
    // Without a hash the method stops before any account change: the old password and the open
    // sessions stay valid.
    if (!hash) return ApiReply::Fail(ApiCode::ServerError, "服务器繁忙，请稍后重试");
    _store.SetPasswordHash(account->Id, *hash);
    // Lets a user who was locked out by wrong guesses log in with the new password straight away.
    _store.ClearLoginFailures(phone);
    // Every session ends with the change; the app asks the user to log in again.
    _store.DeleteTokens(account->Id);
    return ApiReply::Ok(nlohmann::ordered_json::object());
}

// Uses the account that Authorise has just loaded, with no further store read. Here rivozoLabels
// is the account's HasRivozoLabels, while SaveRivozoLabels takes the text itself under the same
// key.
ApiReply BackendApi::HomePage(const Account& account) {
    nlohmann::ordered_json data;
    data["rivozoLabels"] = account.HasRivozoLabels;
    data["uid"] = std::to_string(account.Id);
    data["phone"] = account.Phone;
    return ApiReply::Ok(data);
}

ApiReply BackendApi::SaveRivozoLabels(const Account& account, const Json& body) {
    std::optional<ApiReply> failure;
    std::string labels;
    if (!ReadText(body, "rivozoLabels", labels, failure)) return *failure;
    // The text is stored as received, without being parsed; only emptiness and the limit of 2048
    // bytes are checked.
    if (labels.empty() || labels.size() > kMaxLabelsBytes) return BadField("rivozoLabels");
    _store.SetRivozoLabels(account.Id, labels);
    return ApiReply::Ok(nlohmann::ordered_json::object());
}

ApiReply BackendApi::CourseModuleList(const Json& body) {
    auto found = body.find("type");
    // Only a JSON integer will do: 3 is accepted, while "3" and 3.0 are refused.
    if (found == body.end() || !found->is_number_integer()) return BadField("type");
    std::int64_t type = found->get<std::int64_t>();
    // Makes the narrowing to int below lossless and guarantees a non-null reply, since the
    // catalogue returns null only outside this same range.
    if (type < CourseCatalogue::kFirstType || type > CourseCatalogue::kLastType) {
        return ApiReply::Fail(ApiCode::BadRequest, "课程类型错误");
    }
    std::shared_ptr<const std::string> reply = _catalogue.Reply(static_cast<int>(type));
    // The catalogue's text already contains the envelope, so passing it through Ok would wrap it
    // twice.
    return ApiReply{200, *reply};
}

ApiReply BackendApi::WriteOff(const Account& account) {
    // The account is Handle's own copy, so its id can still be logged once the stored one is gone.
    _store.DeleteAccount(account.Id);
    Engine::Log::Info("backend: account " + std::to_string(account.Id) + " cancelled");
    return ApiReply::Ok(nlohmann::ordered_json::object());
}

// Works outside Handle, so a StoreError reaches the caller instead of becoming a reply. Calling it
// again for the same phone replaces the password.
bool BackendApi::EnsureAccountWithPassword(const std::string& phone, const std::string& password, std::string& error) {
    if (!IsValidPhone(phone)) {
        error = "the account's phone must be 11 digits starting with 1";
        return false;
    }
    if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes) {
        error = "the account's password must be 6 to 128 bytes";
        return false;
    }
    // Hashed before the account is created, so a failure here does not leave a new account without
    // a password.
    std::optional<std::string> hash = _hasher.Hash(password);
    if (!hash) {
        error = "cannot hash the password (out of memory)";
        return false;
    }
    bool created = false;
    Account account = _store.FindOrCreateAccount(phone, _clock(), created);
    _store.SetPasswordHash(account.Id, *hash);
    return true;
}

}  // namespace Lumora::Server
