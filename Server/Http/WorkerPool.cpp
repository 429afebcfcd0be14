/*
 * Runs posted tasks on fixed threads that sleep on a condition variable until work or a stop
 * arrives. One mutex guards the queue and the stop flag, and tasks run outside it.
 */
#include "Server/Http/WorkerPool.h"

#include <algorithm>

namespace Lumora::Server {

// Both counts are raised to at least 1, since a pool without threads or room could run nothing.
WorkerPool::WorkerPool(int threads, size_t maxWaiting) : _maxWaiting(std::max<size_t>(maxWaiting, 1)) {
    for (int i = 0; i < std::max(threads, 1); ++i) _threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::TryPost(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping || _tasks.size() >= _maxWaiting) return false;
        _tasks.push_back(std::move(task));
    }
    _ready.notify_one();
    return true;
}

void WorkerPool::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        dropped.swap(_tasks);
    }
    _ready.notify_all();
    for (std::thread& t : _threads) t.join();
    _threads.clear();
    // Destroyed outside the lock: a task's captures may post back to the threads that queued it.
    dropped.clear();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _ready.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            // Checked before the queue, so tasks still waiting are left for Stop to destroy.
            if (_stopping) return;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // An exception leaving a task would end the process.
        task();
    }
}

}  // namespace Lumora::Server
