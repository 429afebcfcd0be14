#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/RoutineFramePool.h"
#include "Engine/Core/Time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

class Component;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, NextFixedStep, Until, While, External };

class Scheduler;
struct RoutineState;

namespace detail {
struct PromiseBase;

// A routine in a wait queue. Id and frame are copies, so sorting and sifting a queue reads no state.
struct WaitEntry {
    uint64_t id;
    RoutineState* state;
    int64_t frame;  // when the wait began
    WaitKind kind;
};

// What a resume reads and writes. It lives in the routine's root frame, so a routine resumed every frame touches its
// own frame and nothing else; the rest of what the scheduler keeps is in RoutineState.
struct RoutineCore {
    // The innermost frame of the routine: the one running, or the one suspended, which a resume continues. Awaiting
    // a task makes the task's frame the leaf, and its end hands back to the awaiting frame.
    std::coroutine_handle<> leaf;
    int64_t registeredFrame = 0;
    // Set to NextFrame as a resume begins and left so by a next-frame wait, which therefore writes nothing; every
    // other wait sets its own kind when it parks.
    WaitKind wait = WaitKind::None;
    bool running = false;  // resumed from outside the next-frame list (which marks the routine it is resuming itself)
    uint8_t ended = 0;    // kFinished, kStopped: a resume that returns with either set leaves the rest to the scheduler
    bool listed = false;  // in the scheduler's next-frame list, which names the frame itself

    static constexpr uint8_t kFinished = 1;
    static constexpr uint8_t kStopped = 2;
};
}  // namespace detail

// One started routine, as the scheduler's queues, lookups and stops see it. Owned by the scheduler; outlives the
// routine's frames while a queue entry names it.
struct RoutineState {
    uint64_t id = 0;
    int64_t dueUs = 0;
    detail::RoutineCore* core = nullptr;  // in the root frame; null once that is destroyed
    uint32_t queued = 0;                  // wait-queue entries naming this state: it is freed only once none is left
    bool externalReady = false;
    bool ended = false;  // finished or stopped: its frames are gone, or go when it next suspends
    bool hasOwner = false;

    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    detail::PromiseBase* rootPromise = nullptr;
    Handle<Component> owner;
    std::function<bool()> predicate;
};

namespace detail {

struct PromiseBase {
    // First, beside the frame's resume pointer: what a routine whose root this frame is waits and resumes with.
    RoutineCore own;
    RoutineCore* core = nullptr;  // the root frame's, for every frame of a started routine
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    // True while the task runs inside its awaiter's await_suspend (its first, synchronous stretch).
    bool runningInline = false;

    // Frames come from a pool by size, so starting routines in steady play allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Release(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.runningInline) return std::noop_coroutine();  // the awaiter sees it done and goes on
            if (p.continuation) {
                if (p.core) p.core->leaf = p.continuation;
                return p.continuation;
            }
            if (p.core) p.core->ended |= RoutineCore::kFinished;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

// Parks the routine of `h` on the current scheduler with the given wait.
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs);
void ParkOnPredicate(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, std::function<bool()> predicate);

// Awaiting a task runs it right away, inside await_suspend. A task that finishes without waiting lets the
// awaiting routine go on without suspending, so loops over such tasks never deepen the stack (which a
// transfer-based design would, in builds without tail calls). A task that waits resumes its awaiter when done.
template <class Derived>
struct TaskBase {
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) {
        auto h = static_cast<Derived*>(this)->_h;
        PromiseBase& pp = parent.promise();
        auto& cp = h.promise();
        cp.continuation = parent;
        cp.state = pp.state;
        cp.core = pp.core;
        if (pp.core) pp.core->leaf = h;
        cp.runningInline = true;
        h.resume();
        cp.runningInline = false;
        if (h.done()) {
            if (pp.core) pp.core->leaf = parent;
            return false;
        }
        return true;
    }
};

}  // namespace detail

// A coroutine that runs on the main loop: `Task<int> Load() { co_await Seconds(1); co_return 3; }`.
// Created suspended; it runs when awaited by another task or started with Component::StartCoroutine.
template <class T = void>
class Task : public detail::TaskBase<Task<T>> {
public:
    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(HandleType h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool await_ready() const noexcept { return !_h || _h.done(); }
    T await_resume() {
        if (_h.promise().exception) std::rethrow_exception(_h.promise().exception);
        return std::move(*_h.promise().value);
    }

    HandleType Release() { return std::exchange(_h, {}); }
    bool Valid() const { return static_cast<bool>(_h); }

private:
    friend struct detail::TaskBase<Task<T>>;
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    HandleType _h;
};

template <>
class Task<void> : public detail::TaskBase<Task<void>> {
public:
    struct promise_type : detail::PromiseBase {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        void return_void() {}
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(HandleType h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool await_ready() const noexcept { return !_h || _h.done(); }
    void await_resume() {
        if (_h && _h.promise().exception) std::rethrow_exception(_h.promise().exception);
    }

    HandleType Release() { return std::exchange(_h, {}); }
    bool Valid() const { return static_cast<bool>(_h); }

private:
    friend struct detail::TaskBase<Task<void>>;
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    HandleType _h;
};

// A routine is a task with no result, started on a component.
using Routine = Task<void>;

// Leaves `count` frames of the routine `make()` makes in this thread's frame pool: they are made and dropped
// unstarted, which hands their memory to the pool. A frame over the pool's largest class, or beyond what it keeps of
// one, is not kept.
template <class Make>
void ReserveRoutineFrames(std::size_t count, Make&& make) {
    std::vector<decltype(make())> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i) made.push_back(make());
}

// Identifies a started routine, for StopCoroutine. Stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

// Awaitable waits. Every wait registered during a frame is first checked in a later frame, so a routine never
// runs twice in one frame by waiting.
struct Wait {
    WaitKind kind;
    int64_t amountUs = 0;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(h.promise(), h, kind, amountUs);
    }
    void await_resume() const noexcept {}
};

// The next-frame wait is what per-frame routines do every frame, so it does nothing but suspend: a resume begins as
// a next-frame wait (RoutineCore::wait), and the scheduler queues the routine once the resume returns, with the clock
// and the queue at hand. Outside a started routine nothing ever resumes it.
struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// A wait on a condition, checked once per frame.
struct PredicateWait {
    WaitKind kind;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::ParkOnPredicate(h.promise(), h, kind, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
inline Wait Seconds(double seconds) {
    return Wait{WaitKind::GameTime, static_cast<int64_t>(seconds * 1e6 + 0.5)};
}
inline Wait RealSeconds(double seconds) {
    return Wait{WaitKind::RealTime, static_cast<int64_t>(seconds * 1e6 + 0.5)};
}
inline NextFrameWait NextFrame() {
    return {};
}
inline Wait NextFixedStep() {
    return Wait{WaitKind::NextFixedStep, 0};
}
PredicateWait Until(std::function<bool()> predicate);
PredicateWait While(std::function<bool()> predicate);

// A value produced later on the main loop (typically by a worker thread through MainLoop::Post), that routines
// await and callbacks subscribe to. Complete it on the main loop only.
template <class T>
class Completion {
public:
    Completion() : _s(std::make_shared<Shared>()) {}

    void Complete(T value);
    bool Done() const { return _s->done; }
    const T& Value() const { return *_s->value; }
    void Then(std::function<void(const T&)> fn) {
        if (_s->done) {
            fn(*_s->value);
        } else {
            _s->callbacks.push_back(std::move(fn));
        }
    }

    bool await_ready() const noexcept { return _s->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::PromiseBase& p = h.promise();
        detail::Park(p, h, WaitKind::External, 0);
        if (p.state) _s->waiters.push_back(p.state->id);
    }
    T await_resume() const { return *_s->value; }

private:
    struct Shared {
        bool done = false;
        std::optional<T> value;
        std::vector<uint64_t> waiters;
        std::vector<std::function<void(const T&)>> callbacks;
    };
    std::shared_ptr<Shared> _s;
};

namespace detail {
void MarkRoutineReady(uint64_t id);
}

template <class T>
void Completion<T>::Complete(T value) {
    if (_s->done) return;
    _s->done = true;
    _s->value.emplace(std::move(value));
    for (uint64_t id : _s->waiters) detail::MarkRoutineReady(id);
    _s->waiters.clear();
    auto callbacks = std::move(_s->callbacks);
    for (auto& fn : callbacks) fn(*_s->value);
}

}  // namespace Engine
