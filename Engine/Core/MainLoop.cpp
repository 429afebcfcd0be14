/*
 * Callbacks collect in one mutex-guarded vector, which Drain swaps out and runs unlocked in
 * posting order, so a callback may post again without deadlock.
 */
#include "Engine/Core/MainLoop.h"

#include <thread>

namespace Engine {

void MainLoop::Post(std::function<void()> fn) {
    _queue->Post(std::move(fn));
}

void MainLoop::Drain() {
    {
        std::lock_guard<std::mutex> lock(_queue->mutex);
        _draining.swap(_queue->items);
    }
    // Work posted while draining waits for the next frame.
    for (auto& fn : _draining) fn();
    // Must be empty before the next swap, or finished callbacks would return to the queue and run
    // again.
    _draining.clear();
}

size_t MainLoop::PendingCount() const {
    std::lock_guard<std::mutex> lock(_queue->mutex);
    return _queue->items.size();
}

void MainLoop::StartWorker(std::function<void()> job) {
    std::thread(std::move(job)).detach();
}

}  // namespace Engine
