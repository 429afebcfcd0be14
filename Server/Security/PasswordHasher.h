#pragma once

#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace Lumora::Server {

// Argon2id at libsodium's interactive limits. Each hash takes about 64 MiB for a moment, so only `concurrent`
// run at once: a burst of logins queues here instead of exhausting memory.
class PasswordHasher {
public:
    explicit PasswordHasher(int concurrent = 4) : _slots(concurrent) {}
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // The encoded hash (algorithm, limits and salt included); nullopt when memory runs out.
    std::optional<std::string> Hash(std::string_view password);
    bool Verify(const std::string& encoded, std::string_view password);
    // Spends the time of a verification without a stored hash, so that an unknown phone answers as slowly as
    // a wrong password.
    void VerifyNothing(std::string_view password);

private:
    std::counting_semaphore<> _slots;
    std::once_flag _decoyOnce;
    std::string _decoy;
};

}  // namespace Lumora::Server
