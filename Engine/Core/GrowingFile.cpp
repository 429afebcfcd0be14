/*
 * Lets a reader block until a file still being written has the bytes it needs. The writer's calls
 * change the shared state under one mutex and then wake all waiters through one condition
 * variable. Both waits run the same loop, which differs only in the test that says the wait is
 * over.
 */
#include "Engine/Core/GrowingFile.h"

#include <chrono>
#include <optional>
#include <utility>

namespace Engine {

void GrowingFile::Begin(std::string path) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _path = std::move(path);
        _begun = true;
    }
    _changed.notify_all();
}

void GrowingFile::Wrote(int64_t bytes) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _size += bytes;
    }
    _changed.notify_all();
}

void GrowingFile::Finish(std::string path) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // An empty path means the file was not moved, so the one given to Begin stays.
        if (!path.empty()) _path = std::move(path);
        _complete = true;
    }
    _changed.notify_all();
}

void GrowingFile::Fail(std::string why) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A failure reported after Finish is ignored: the complete file stays readable.
        if (_complete) return;
        _failed = true;
        _error = std::move(why);
    }
    _changed.notify_all();
}

// `done` (under the lock) answers once the wait is over; the stall clock starts again whenever bytes come.
template <typename Done>
GrowingFile::Wait GrowingFile::WaitUntil(std::stop_token& stop, Done done) {
    std::unique_lock<std::mutex> lock(_mutex);
    const auto stall =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(_stall));
    int64_t seen = _size;
    auto deadline = std::chrono::steady_clock::now() + stall;
    for (;;) {
        if (stop.stop_requested()) return Wait::Stopped;
        // Failure is tested before the caller's condition, so a failed file gives Failed even when
        // the wanted bytes are already on disk.
        if (_failed) return Wait::Failed;
        if (std::optional<Wait> answer = done()) return *answer;
        // New bytes that do not yet satisfy the reader still restart the stall clock, so a slow
        // but steady writer never counts as stalled.
        if (_size != seen) {
            seen = _size;
            deadline = std::chrono::steady_clock::now() + stall;
        }
        if (std::chrono::steady_clock::now() >= deadline) return Wait::Stalled;
        // Wakes on a change, a stop request or the deadline; the top of the loop then decides
        // which one it was.
        _changed.wait_until(lock, stop, deadline, [&] { return _failed || _size != seen || done().has_value(); });
    }
}

GrowingFile::Wait GrowingFile::WaitFor(int64_t offset, std::stop_token stop) {
    return WaitUntil(stop, [&]() -> std::optional<Wait> {
        // With 100 bytes on disk, offset 99 is Ready, while offset 100 waits, or gives End once
        // the file is complete.
        if (_size > offset) return Wait::Ready;
        if (_complete) return Wait::End;
        return std::nullopt;
    });
}

GrowingFile::Wait GrowingFile::WaitBegun(std::stop_token stop) {
    return WaitUntil(stop, [&]() -> std::optional<Wait> {
        if (_begun) return Wait::Ready;
        return std::nullopt;
    });
}

std::string GrowingFile::Path() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

int64_t GrowingFile::Size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _size;
}

bool GrowingFile::Complete() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _complete;
}

std::string GrowingFile::Error() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _error;
}

}  // namespace Engine
