/*
 * Paces calls to `frame` on the steady clock, so a change of the system's date neither stretches a
 * step nor ends the run early.
 */
#include "App/HostLoop.h"

#include <chrono>
#include <thread>

long HostLoop::Run(double exitAfter, const std::function<bool()>& keepGoing,
                   const std::function<void(double dtSeconds)>& frame) {
    using clock = std::chrono::steady_clock;
    const auto tick = std::chrono::microseconds(kFrameMicros);
    const auto start = clock::now();
    auto next = start;
    auto last = start;
    long frames = 0;
    while (keepGoing()) {
        const auto now = clock::now();
        // Close to zero on the first frame, as `last` begins at `start`.
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        frame(dt);
        ++frames;
        // Tested after the frame, so an `exitAfter` of 0 still runs one.
        if (exitAfter >= 0 && std::chrono::duration<double>(clock::now() - start).count() >= exitAfter) break;
        // Counted from the previous deadline, so oversleeping does not add up: a 5 ms frame sleeps
        // about 11.7 ms.
        next += tick;
        if (next < clock::now()) next = clock::now();
        std::this_thread::sleep_until(next);
    }
    return frames;
}
