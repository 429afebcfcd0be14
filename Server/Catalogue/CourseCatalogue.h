#pragma once

#include "Server/Backend/Clock.h"
#include "Server/Store/IStore.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Lumora::Server {

// The finished reply of "/lmrxCourseModuleList" per catalogue type, built from the store and kept for a short
// while: the list is the busiest call and changes only when a server (re)seeds it.
class CourseCatalogue {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 5;

    CourseCatalogue(IStore& store, Clock clock, std::int64_t cacheSeconds);

    // The whole reply body (envelope included) for a type from kFirstType to kLastType.
    std::shared_ptr<const std::string> Reply(int type);

private:
    struct Entry {
        std::shared_ptr<const std::string> Body;
        std::int64_t BuiltAt = 0;
    };
    struct ThreadCopy {
        std::uint64_t Owner = 0;
        std::array<Entry, kLastType + 1> Entries;
    };

    std::string Build(int type);

    IStore& _store;
    Clock _clock;
    std::int64_t _cacheSeconds;
    // Tells this catalogue's per-thread copies from those of an earlier one at the same address.
    std::uint64_t _id;
    std::mutex _mutex;
    std::array<Entry, kLastType + 1> _entries;
};

}  // namespace Lumora::Server
