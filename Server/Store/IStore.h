#pragma once

#include "Server/Store/StoreTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Server {

// Everything the backend keeps. Each operation is atomic on its own, so several server processes may share one
// database; times are Unix seconds from the caller's clock. Failures throw StoreError.
class IStore {
public:
    virtual ~IStore() = default;

    virtual std::optional<Account> FindAccountByPhone(const std::string& phone) = 0;
    virtual std::optional<Account> FindAccountById(std::int64_t id) = 0;
    // The account of `phone`, created when it has none; `created` tells which.
    virtual Account FindOrCreateAccount(const std::string& phone, std::int64_t now, bool& created) = 0;
    virtual void SetPasswordHash(std::int64_t accountId, const std::string& hash) = 0;
    virtual void SetDeviceInfo(std::int64_t accountId, const std::string& deviceInfo) = 0;
    virtual void SetRivozoLabels(std::int64_t accountId, const std::string& labels) = 0;
    // Removes the account, its tokens and its pending codes; false when there was no such account.
    virtual bool DeleteAccount(std::int64_t accountId) = 0;

    // Tokens are kept by their hash only.
    virtual void AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t now,
                          std::int64_t expiresAt) = 0;
    // The account a live (unexpired) token belongs to.
    virtual std::optional<Account> FindAccountByToken(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void DeleteTokens(std::int64_t accountId) = 0;

    // Claims the phone's send interval and counts the send against the phone's day and the address's window, all
    // or nothing: a refused reservation changes no count.
    virtual SendReservationResult ReserveSmsSend(const std::string& phone, const std::string& address, std::int64_t now,
                                                 const SmsLimits& limits) = 0;
    // Gives all of a reservation back after a send that failed.
    virtual void ReleaseSmsSend(const std::string& phone, const std::string& address) = 0;
    // Counts a lookup of a phone that has no account against the address; false (nothing counted) when the
    // address has used up its lookups or its sends.
    virtual bool CountUnknownPhone(const std::string& address, std::int64_t now, const SmsLimits& limits) = 0;

    // Counts a password login attempt against the phone and the address before the password is checked; refused
    // (nothing counted) while either is locked.
    virtual LoginGate BeginLogin(const std::string& phone, const std::string& address, std::int64_t now,
                                 const LoginLimits& limits) = 0;
    // The attempt succeeded: the phone's count is cleared and the address gets its attempt back.
    virtual void LoginSucceeded(const std::string& phone, const std::string& address, const LoginLimits& limits) = 0;
    // A new password: the phone starts afresh.
    virtual void ClearLoginFailures(const std::string& phone) = 0;
    // Replaces any code of the same phone and purpose and resets its attempts.
    virtual void PutSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash,
                            std::int64_t now, std::int64_t expiresAt) = 0;
    // Accepted consumes the code; a wrong code uses up one of `maxAttempts`.
    virtual CodeCheck ConsumeSmsCode(const std::string& phone, const std::string& purpose, const std::string& codeHash,
                                     std::int64_t now, int maxAttempts) = 0;
    virtual void DeleteSmsCode(const std::string& phone, const std::string& purpose) = 0;

    // Replaces the whole course catalogue unless `digest` matches the one stored last; true when it replaced.
    virtual bool ReplaceCatalogue(const std::vector<CourseModuleRecord>& modules, const std::string& digest) = 0;
    // The modules of one catalogue type with their courses, in display order.
    virtual std::vector<CourseModuleRecord> LoadCatalogue(int catalogueType) = 0;

    // Throws when the database does not answer.
    virtual void Ping() = 0;
};

}  // namespace Lumora::Server
