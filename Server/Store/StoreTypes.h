#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumora::Server {

struct Account {
    std::int64_t Id = 0;
    std::string Phone;
    // Empty while the account has only ever logged in by SMS code.
    std::string PasswordHash;
    std::string RivozoLabels;
    bool HasRivozoLabels = false;
    std::int64_t CreatedAt = 0;
};

struct CourseRecord {
    std::int64_t Id = 0;
    std::string Name;
    std::string SceneName;
    std::string Video;
    std::string CoverImg;
    std::string ImagesTexts;
    std::int64_t TrainTime = 0;
    // 1 is a relaxation course; any other value an ordinary one.
    std::int64_t Type = 0;
};

struct CourseModuleRecord {
    int CatalogueType = 0;
    std::string ModuleName;
    std::string CoverImg;
    std::string Audio;
    std::string TrainingGuideImg;
    std::vector<CourseRecord> Courses;
};

enum class CodeCheck { Accepted, Wrong, Expired, Exhausted, Missing };

enum class SendReservation { Reserved, TooSoon, OverBudget, DailyCap };

// Only codes actually sent count against the budgets; refused requests leave them as they were.
struct SmsLimits {
    std::int64_t MinIntervalSeconds = 60;
    // Codes sent for one client address per window; as many lookups of unknown phones again.
    std::int64_t BudgetWindowSeconds = 3600;
    std::int64_t BudgetPerWindow = 20;
    // Codes sent to one phone per day.
    std::int64_t DailyPerPhone = 10;
};

// Password logins: every attempt counts as a failure until it succeeds, so parallel guesses cannot slip past the
// limit. From the `...Failures`-th failure on, each one locks the phone (or the address) for a wait that doubles,
// from FirstLockSeconds up to MaxLockSeconds. A quiet ForgetSeconds forgets the count.
struct LoginLimits {
    std::int64_t PhoneFailures = 5;
    // An address is often shared (a school, a carrier's NAT): it gets more room than one phone.
    std::int64_t AddressFailures = 20;
    std::int64_t FirstLockSeconds = 30;
    std::int64_t MaxLockSeconds = 3600;
    std::int64_t ForgetSeconds = 3600;
};

struct LoginGate {
    bool Allowed = true;
    std::int64_t RetryAfterSeconds = 0;
};

struct SendReservationResult {
    SendReservation Result = SendReservation::Reserved;
    std::int64_t RetryAfterSeconds = 0;
};

// Any failure of the storage engine: the request that hit it gets a server-error reply, nothing else breaks.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Lumora::Server
