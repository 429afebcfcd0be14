#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

namespace Engine {

class Component;

// Runs routines and delayed calls for one runtime. Resumption order is the order routines were started;
// delayed calls fire in due order, ties in the order they were made.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's body synchronously up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Delayed and repeating calls, keyed so they can be cancelled and queried by name.
    void Invoke(Component* owner, std::string key, int64_t delayUs, int64_t repeatUs, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string& key);
    void CancelAllInvokes(const Component* owner);
    bool IsInvoking(const Component* owner, const std::string& key) const;
    bool IsInvokingAny(const Component* owner) const;

    // Frame phases.
    void RunDueInvokes();
    void ResumeDueRoutines();
    void ResumeFixedStepRoutines();

    // Internal: used by the awaitables.
    void Park(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs);
    void ParkOnPredicate(RoutineState* state, std::coroutine_handle<> h, WaitKind kind,
                         std::function<bool()> predicate);
    void MarkReady(uint64_t id);

    static Scheduler* Current();
    static void SetCurrent(Scheduler* scheduler);

private:
    struct InvokeRecord {
        uint64_t order;
        Handle<Component> owner;
        const Component* ownerKey;
        std::string key;
        int64_t dueUs;
        int64_t repeatUs;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Resume(RoutineState* state);
    void Kill(RoutineState* state);
    void Compact();

    const Clock& _clock;
    std::vector<std::unique_ptr<RoutineState>> _states;
    std::unordered_map<uint64_t, RoutineState*> _byId;
    std::unordered_map<const Component*, std::vector<RoutineState*>> _byOwner;
    uint64_t _nextId = 1;
    int _resumeDepth = 0;
    size_t _fixedWaiters = 0;  // routines parked on NextFixedStep, so fixed steps skip the scan when none
    bool _anyDead = false;     // something finished or stopped since the last compaction

    std::vector<InvokeRecord> _invokes;
    uint64_t _nextInvokeOrder = 1;
    int _invokeDepth = 0;
};

}  // namespace Engine
