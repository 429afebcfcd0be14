#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Lumora::Server {

// Unix seconds. Injected so that expiry and rate limits can be tested without waiting.
using Clock = std::function<std::int64_t()>;

inline Clock SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace Lumora::Server
