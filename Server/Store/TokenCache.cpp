/*
 * Answers token lookups from memory: the hash of the token picks one locked map, and an entry
 * counts only while its generation is the current one, so an invalidation need not touch the maps.
 */
#include "Server/Store/TokenCache.h"

#include <functional>

namespace Lumora::Server {

TokenCache::Shard& TokenCache::ShardOf(const std::string& tokenHash) {
    return _shards[std::hash<std::string>{}(tokenHash) % kShards];
}

std::optional<Account> TokenCache::Find(const std::string& tokenHash, std::int64_t now) {
    const std::uint64_t current = Generation();
    Shard& shard = ShardOf(tokenHash);
    std::lock_guard<std::mutex> lock(shard.Mutex);
    auto found = shard.Entries.find(tokenHash);
    if (found == shard.Entries.end()) return std::nullopt;
    // Expiry is inclusive: an entry with ExpiresAt 100 is already dead at now 100.
    if (found->second.Generation != current || found->second.ExpiresAt <= now) {
        shard.Entries.erase(found);
        return std::nullopt;
    }
    return found->second.Owner;
}

void TokenCache::Put(const std::string& tokenHash, const Account& account, std::int64_t expiresAt,
                     std::uint64_t generation) {
    // An invalidation just after this check still wins: the entry keeps the older generation,
    // which Find rejects.
    if (generation != Generation()) return;
    Shard& shard = ShardOf(tokenHash);
    std::lock_guard<std::mutex> lock(shard.Mutex);
    if (shard.Entries.size() >= kMaxEntries) shard.Entries.clear();
    shard.Entries[tokenHash] = Entry{account, expiresAt, generation};
}

}  // namespace Lumora::Server
