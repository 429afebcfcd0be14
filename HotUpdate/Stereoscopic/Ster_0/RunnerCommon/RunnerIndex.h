#pragma once

#include <cstddef>

namespace Felmoor {

// Stored skin and character indices are positions in a list that the scene may have changed since they were
// written: every reader clamps them.
class RunnerIndex {
public:
    RunnerIndex() = delete;
    // `stored` within 0 .. count - 1 (0 for an empty list).
    static int Clamp(int stored, size_t count) {
        if (stored < 0 || count == 0) return 0;
        return static_cast<size_t>(stored) >= count ? static_cast<int>(count) - 1 : stored;
    }
};

}  // namespace Felmoor
