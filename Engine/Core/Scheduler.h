#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;

// Runs routines and delayed calls for one runtime. Resumption order is the order routines were started;
// delayed calls fire in due order, ties in the order they were made.
//
// Each wait kind has its own queue (next frame, next fixed step, conditions, and a due-time heap per clock), so a
// frame looks only at the routines whose wait can have ended, never at every routine. The due ones of a frame are
// resumed in start order, whatever they waited for, as one scan of every routine in start order would.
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
    // Makes room for `count` routines beyond those alive now, each on an owner of its own: that many can then start
    // together (a wave over every segment of a snake) without the state pool, the id and owner indexes or the wait
    // lists growing in the frame they start. Their frames are the frame pool's (ReserveRoutineFrames).
    void Reserve(size_t count);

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

    // A queued wait: the state stays allocated while an entry names it (stale entries are skipped).
    using Entry = detail::WaitEntry;
    struct TimedEntry {
        int64_t dueUs;
        uint64_t id;
        RoutineState* state;
    };

    // A routine in the next-frame list: the list names the root frame, so a pass over it reads nothing else. The id
    // keeps the list's start order and finds a routine's slot when it is stopped, which empties it.
    struct FrameSlot {
        uint64_t id;
        detail::PromiseBase* routine;
    };

    // Resumes a routine; false if it ended (its frames are gone then).
    bool Resume(detail::PromiseBase* routine);
    // Whether the routine is in the middle of a resume, which must not destroy its frames.
    bool Running(const RoutineState* s) const;
    // What a resume that ended in a finish or a stop leaves to do.
    void Settle(RoutineState* state);
    // Destroys the frames of an ended routine that is not running.
    void DestroyFrames(RoutineState* state);
    // Empties the slot of a stopped routine in the next-frame list, or in the list of those joining it.
    void Unlist(RoutineState* state);
    void LeaveList(FrameSlot& slot);
    // Puts the routines that joined the next-frame list during the pass into it, dropping the emptied slots.
    void MergeFrames();
    // Queues a routine that waits for the next frame outside a frame's pass, or out of its start order.
    void EnqueueLateFrame(RoutineState* s);
    void Kill(RoutineState* state);
    void Compact();
    void Enqueue(std::vector<Entry>& queue, RoutineState* s);
    void PushTimed(std::vector<TimedEntry>& heap, RoutineState* s);
    // Moves the timed waits that are due this frame into _ready.
    void TakeDue(std::vector<TimedEntry>& heap, int64_t nowUs, int64_t frame);
    // Drops entries of routines that ended, once they are most of the heap.
    void PruneTimed(std::vector<TimedEntry>& heap, size_t& stale);
    // Resumes the due ones of a list of next-frame waits and of `others`, merged in start order. In the frame's
    // pass (`list` given), the list is left holding, in start order, those that wait for the next frame again.
    void PassOver(std::vector<FrameSlot>* list, std::vector<Entry>& others, int64_t frame);
    // Resumes the listed routines from `in` up to the pass's bound in start order; returns where it stopped.
    // `kCheckFrames`: some may have joined the list in this frame, and wait for the next one.
    template <bool kCheckFrames>
    FrameSlot* ResumeListed(FrameSlot* in, FrameSlot* end, int64_t frame);

    const Clock& _clock;
    RoutineState* NewState();
    void FreeState(RoutineState* s);

    std::vector<RoutineState*> _states;  // owned, in start order
    std::unordered_map<uint64_t, RoutineState*> _byId;
    std::unordered_map<const Component*, std::vector<RoutineState*>> _byOwner;
    // What ended routines leave for the next ones to start, so starts in steady play allocate nothing: freed states
    // (a reused state gets a new id, and every lookup by a handle goes through the id), and the map nodes of
    // erased ids and owners (an owner's node keeps its list's capacity).
    std::vector<RoutineState*> _spareStates;
    std::vector<decltype(_byId)::node_type> _spareIds;
    std::vector<decltype(_byOwner)::node_type> _spareOwners;
    uint64_t _nextId = 1;
    int _resumeDepth = 0;
    bool _anyDead = false;  // something finished or stopped since the last compaction

    // The routines waiting for the next frame, in start order, and those that join it during a pass. Neither
    // counts in a state's `queued`: a routine that leaves the list or ends empties its slot (`_framesHoles` counts
    // them), and the slots are dropped after the next pass; `_framesJoining` is empty outside a pass.
    std::vector<FrameSlot> _frames;
    std::vector<FrameSlot> _framesJoining;
    size_t _framesHoles = 0;
    int64_t _framesJoinedFrame = -1;  // the frame of the last pass that routines joined the list in
    std::vector<Entry> _framesLate;   // next-frame waits made outside a pass or out of start order
    std::vector<Entry> _nextFixedStep;
    std::vector<Entry> _conditions;      // Until and While, checked every later frame
    std::vector<Entry> _externalReady;   // completed awaitables, resumed in the next pass
    std::vector<TimedEntry> _gameTimed;  // min-heaps on due time
    std::vector<TimedEntry> _realTimed;
    size_t _gameStale = 0;
    size_t _realStale = 0;
    // The pass in progress: due routines in start order, and where it has got to.
    std::vector<Entry> _ready;
    std::vector<Entry> _fixedPass;
    bool _passing = false;
    size_t _framesWanted = 0;  // room asked for the next-frame list during a pass, which holds pointers into it
    size_t _cursor = 0;        // in the pass's `others`
    uint64_t _currentId = 0;   // the routine the pass is at, outside the list
    // The slot of the listed routine the pass is resuming, or null: where the pass is, and that routine's running
    // flag, in one store a routine.
    const FrameSlot* _listAt = nullptr;
    // Where the list's loop stops, at the next entry of `others` in start order; one that joins ahead brings it closer.
    const FrameSlot* _listStop = nullptr;
    uint64_t _passLastId = 0;  // routines started during a pass wait for the next one

    std::vector<InvokeRecord> _invokes;
    uint64_t _nextInvokeOrder = 1;
    int _invokeDepth = 0;
};

}  // namespace Engine
