#pragma once

#include <functional>

// The app's frame pacing, the same for the headless and the windowed host: each frame runs `frame` with the real
// seconds since the previous one, then sleeps until the next 1/60 s tick (a frame that ran late starts the next
// tick from now instead of catching up). It stops when `keepGoing` says no before a frame, or once `exitAfter`
// seconds (when not negative) have passed after a frame.
class HostLoop {
public:
    HostLoop() = delete;

    static constexpr long kFrameMicros = 16667;

    // The number of frames run.
    static long Run(double exitAfter, const std::function<bool()>& keepGoing,
                    const std::function<void(double dtSeconds)>& frame);
};
