/*
 * Hashing and checking share one counting semaphore, held through a scoped guard, so a slot comes
 * back on every way out. HashNow takes no slot itself; its callers hold one around it. The decoy
 * is made on first use and then checked through the ordinary Verify.
 */
#include "Server/Security/PasswordHasher.h"

#include "Server/Security/Secrets.h"

#include <sodium.h>

#include <array>
#include <mutex>

namespace Lumora::Server {
namespace {

class SlotGuard {
public:
    explicit SlotGuard(std::counting_semaphore<>& slots) : _slots(slots) { _slots.acquire(); }
    ~SlotGuard() { _slots.release(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

private:
    std::counting_semaphore<>& _slots;
};

std::optional<std::string> HashNow(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(out.data());
}

}  // namespace

std::optional<std::string> PasswordHasher::Hash(std::string_view password) {
    SlotGuard slot(_slots);
    return HashNow(password);
}

bool PasswordHasher::Verify(const std::string& encoded, std::string_view password) {
    if (encoded.empty() || encoded.size() >= crypto_pwhash_STRBYTES) return false;
    SlotGuard slot(_slots);
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) {
    std::call_once(_decoyOnce, [this] {
        // This slot is given back when the lambda ends, before Verify below takes its own; holding
        // both would deadlock a hasher built with one slot.
        SlotGuard slot(_slots);
        _decoy = HashNow(Secrets::NewToken()).value_or("");
    });
    Verify(_decoy, password);
}

}  // namespace Lumora::Server
