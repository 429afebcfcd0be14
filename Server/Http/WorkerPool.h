#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumora::Server {

// A fixed number of threads working through one bounded queue, for requests whose handling may block.
class WorkerPool {
public:
    WorkerPool(int threads, size_t maxWaiting);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the queue is full or the pool is stopping: the task is not run and is destroyed at once.
    bool TryPost(std::function<void()> task);
    // Lets running tasks finish, destroys the queued ones unrun, joins. Idempotent.
    void Stop();

private:
    void Run();

    const size_t _maxWaiting;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

}  // namespace Lumora::Server
