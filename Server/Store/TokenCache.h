#pragma once

#include "Server/Store/StoreTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Lumora::Server {

// Accounts by token hash, kept in memory for a store whose database no other process writes. Any write to an
// account or its tokens calls Invalidate once it is committed; an entry read before that is never served after
// it, so a cancelled token or a changed account is seen by the next request.
class TokenCache {
public:
    // To be read before the database is, and handed to Put with what was read.
    std::uint64_t Generation() const { return _generation.load(std::memory_order_acquire); }

    // The account of a live token, when it was read since the last invalidation.
    std::optional<Account> Find(const std::string& tokenHash, std::int64_t now);
    void Put(const std::string& tokenHash, const Account& account, std::int64_t expiresAt, std::uint64_t generation);
    void Invalidate() { _generation.fetch_add(1, std::memory_order_acq_rel); }

private:
    struct Entry {
        Account Owner;
        std::int64_t ExpiresAt = 0;
        std::uint64_t Generation = 0;
    };
    // Separately locked groups, so the request threads do not all queue on one lock.
    struct Shard {
        std::mutex Mutex;
        std::unordered_map<std::string, Entry> Entries;
    };
    static constexpr size_t kShards = 16;
    // Per group; a full group starts afresh, which costs only lookups in the database.
    static constexpr size_t kMaxEntries = 4096;

    Shard& ShardOf(const std::string& tokenHash);

    std::atomic<std::uint64_t> _generation{1};
    std::array<Shard, kShards> _shards;
};

}  // namespace Lumora::Server
