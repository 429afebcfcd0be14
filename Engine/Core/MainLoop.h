#pragma once

#include "Engine/Core/Handle.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class Component;

// The one locked queue through which worker threads hand work to the main loop. Drained once per frame,
// before delayed calls and routines run.
class MainLoop {
public:
    // Thread-safe.
    void Post(std::function<void()> fn);
    // Main loop only.
    void Drain();
    size_t PendingCount() const;

    // Runs `work` on a worker thread and `onDone` on the main loop afterwards; `onDone` is dropped when
    // `owner` (if given) has gone by then.
    template <class R>
    void RunAsync(const Component* owner, std::function<R()> work, std::function<void(R)> onDone);

private:
    // Shared with worker threads, so a worker that finishes after the runtime has gone posts into a queue
    // nobody drains instead of into freed memory.
    struct Queue {
        std::mutex mutex;
        std::vector<std::function<void()>> items;
        void Post(std::function<void()> fn) {
            std::lock_guard<std::mutex> lock(mutex);
            items.push_back(std::move(fn));
        }
    };
    static void StartWorker(std::function<void()> job);
    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
    std::vector<std::function<void()>> _draining;
};

}  // namespace Engine

#include "Engine/Core/Component.h"

namespace Engine {

template <class R>
void MainLoop::RunAsync(const Component* owner, std::function<R()> work, std::function<void(R)> onDone) {
    Handle<Component> h(owner);
    bool hasOwner = owner != nullptr;
    StartWorker([q = _queue, h, hasOwner, work = std::move(work), onDone = std::move(onDone)]() mutable {
        R result = work();
        q->Post([h, hasOwner, onDone = std::move(onDone), result = std::move(result)]() mutable {
            if (hasOwner && !h.Alive()) return;
            onDone(std::move(result));
        });
    });
}

}  // namespace Engine
