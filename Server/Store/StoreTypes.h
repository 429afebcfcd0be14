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

enum class SendReservation { Reserved, TooSoon, OverBudget };

struct SmsLimits {
    std::int64_t MinIntervalSeconds = 60;
    std::int64_t BudgetWindowSeconds = 3600;
    std::int64_t BudgetPerWindow = 20;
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
