#pragma once

// The self-test's answers for the process: the hour marked in the direction stage (1 to 12, 20 for no hard
// direction, -1 for none) and the number marked in the degree stage (1 to 12, -1 for none) of each eye. They stay
// when the child goes home and comes back; only a restart of the test clears them.
class SSData {
public:
    SSData() = delete;

    static constexpr int kNone = -1;
    static constexpr int kNoHardDirection = 20;

    static inline int EyeLeftTime = kNone;
    static inline int EyeRightTime = kNone;
    static inline int EyeLeftNumber = kNone;
    static inline int EyeRightNumber = kNone;

    static void Clear();
};
