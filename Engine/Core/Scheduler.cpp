#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {
namespace {
Scheduler* g_current = nullptr;
}  // namespace

namespace detail {
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs) {
    if (!promise.state || !promise.state->scheduler) {
        Log::Error("a wait was awaited outside a started routine; it will never resume");
        return;
    }
    promise.state->scheduler->Park(promise.state, h, kind, amountUs);
}

void ParkOnPredicate(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, std::function<bool()> predicate) {
    if (!promise.state || !promise.state->scheduler) {
        Log::Error("a wait was awaited outside a started routine; it will never resume");
        return;
    }
    promise.state->scheduler->ParkOnPredicate(promise.state, h, kind, std::move(predicate));
}

void MarkRoutineReady(uint64_t id) {
    if (Scheduler* s = Scheduler::Current()) s->MarkReady(id);
}
}  // namespace detail

namespace {
// Inserts `key` into a node kept from an erase when there is one: a map whose size holds steady then allocates nothing.
template <class Map>
typename Map::iterator InsertReusing(Map& map, std::vector<typename Map::node_type>& spare,
                                     const typename Map::key_type& key) {
    if (spare.empty()) return map.try_emplace(key).first;
    auto node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    return map.insert(std::move(node)).position;
}

constexpr auto ById = [](const auto& x, const auto& y) { return x.id < y.id; };
constexpr std::ptrdiff_t kFetchAhead = 8;
constexpr auto IdBelow = [](const auto& x, uint64_t id) { return x.id < id; };
// Min-heap order on due time, then start order.
constexpr auto LaterDue = [](const auto& x, const auto& y) {
    return x.dueUs != y.dueUs ? x.dueUs > y.dueUs : x.id > y.id;
};
}  // namespace

PredicateWait Until(std::function<bool()> predicate) {
    return PredicateWait{WaitKind::Until, std::move(predicate)};
}
PredicateWait While(std::function<bool()> predicate) {
    return PredicateWait{WaitKind::While, std::move(predicate)};
}

Scheduler::Scheduler(const Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
    for (RoutineState* s : _states) {
        if (s->root) s->root.destroy();
        delete s;
    }
    for (RoutineState* s : _spareStates) delete s;
}

Scheduler* Scheduler::Current() {
    return g_current;
}
void Scheduler::SetCurrent(Scheduler* scheduler) {
    g_current = scheduler;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    RoutineState* state = NewState();
    state->id = _nextId++;
    state->scheduler = this;
    state->owner = Handle<Component>(owner);
    state->hasOwner = owner != nullptr;
    state->root = h;
    detail::PromiseBase& promise = h.promise();
    state->rootPromise = &promise;
    state->core = &promise.own;
    promise.own.leaf = h;
    promise.core = &promise.own;
    promise.state = state;
    const uint64_t id = state->id;
    InsertReusing(_byId, _spareIds, id)->second = state;
    if (owner) {
        auto it = _byOwner.find(owner);
        if (it == _byOwner.end()) it = InsertReusing(_byOwner, _spareOwners, owner);
        it->second.push_back(state);
    }
    _states.push_back(state);
    ++_resumeDepth;
    const bool alive = Resume(&promise);
    --_resumeDepth;
    if (alive && promise.own.wait == WaitKind::NextFrame) {
        promise.own.registeredFrame = _clock.frameCount;
        EnqueueLateFrame(state);
    }
    return RoutineHandle{id};
}

RoutineState* Scheduler::NewState() {
    if (_spareStates.empty()) return new RoutineState;
    RoutineState* s = _spareStates.back();
    _spareStates.pop_back();
    *s = RoutineState{};
    return s;
}

void Scheduler::FreeState(RoutineState* s) {
    _spareStates.push_back(s);
}

void Scheduler::Reserve(size_t count) {
    _spareStates.reserve(count);
    while (_spareStates.size() < count) _spareStates.push_back(new RoutineState);
    // Every list below may come to hold every state at once.
    const size_t states = _states.size() + _spareStates.size();
    _spareStates.reserve(states);
    _states.reserve(states);
    // Nodes are made by inserting a key no routine has (ids start at 1, owners are never null) and taking it out.
    _byId.reserve(states);
    _spareIds.reserve(states);
    while (_byId.size() + _spareIds.size() < states) _spareIds.push_back(_byId.extract(_byId.try_emplace(0).first));
    _byOwner.reserve(states);
    _spareOwners.reserve(states);
    while (_byOwner.size() + _spareOwners.size() < states) {
        auto node = _byOwner.extract(_byOwner.try_emplace(nullptr).first);
        node.mapped().reserve(1);
        _spareOwners.push_back(std::move(node));
    }
    const auto room = [states](auto&... lists) { (lists.reserve(states), ...); };
    room(_framesJoining, _framesLate, _nextFixedStep, _conditions, _externalReady, _gameTimed, _realTimed, _ready,
         _fixedPass);
    if (_passing) {
        _framesWanted = std::max(_framesWanted, states);
    } else {
        _frames.reserve(states);
    }
}

inline bool Scheduler::Running(const RoutineState* s) const {
    return s->core->running || (_listAt && _listAt->routine == s->rootPromise);
}

// A resume from a start or a pass's queued entry; the next-frame list resumes its routines itself. It reads and
// writes the root frame alone.
inline bool Scheduler::Resume(detail::PromiseBase* routine) {
    detail::RoutineCore& c = routine->own;
    c.wait = WaitKind::NextFrame;
    c.running = true;
    c.leaf.resume();
    c.running = false;
    if (c.ended) [[unlikely]] {
        Settle(routine->state);
        return false;
    }
    return true;
}

void Scheduler::EnqueueLateFrame(RoutineState* s) {
    ++s->queued;
    _framesLate.push_back(Entry{s->id, s, s->core->registeredFrame, WaitKind::NextFrame});
}

void Scheduler::Settle(RoutineState* s) {
    if ((s->core->ended & detail::RoutineCore::kFinished) && s->rootPromise->exception) {
        try {
            std::rethrow_exception(s->rootPromise->exception);
        } catch (const std::exception& e) {
            Log::Exception(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Exception("routine failed with an unknown error");
        }
    }
    Kill(s);
}

void Scheduler::Kill(RoutineState* s) {
    s->ended = true;
    _anyDead = true;
    detail::RoutineCore* c = s->core;
    if (!c) return;  // its frames are gone already
    if (c->wait == WaitKind::GameTime) ++_gameStale;
    if (c->wait == WaitKind::RealTime) ++_realStale;
    c->wait = WaitKind::None;
    c->ended |= detail::RoutineCore::kStopped;
    if (Running(s)) return;  // destroyed when it next suspends
    DestroyFrames(s);
}

void Scheduler::DestroyFrames(RoutineState* s) {
    if (s->core->listed) Unlist(s);
    s->core = nullptr;
    s->rootPromise = nullptr;
    std::exchange(s->root, {}).destroy();
}

void Scheduler::Unlist(RoutineState* s) {
    s->core->listed = false;
    for (std::vector<FrameSlot>* list : {&_frames, &_framesJoining}) {
        auto it = std::lower_bound(list->begin(), list->end(), s->id, IdBelow);
        if (it != list->end() && it->id == s->id && it->routine == s->rootPromise) {
            it->routine = nullptr;
            ++_framesHoles;
            return;
        }
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = _byId.find(handle.id);
    if (it != _byId.end()) Kill(it->second);
}

void Scheduler::StopAll(const Component* owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    // Out of the map first: a routine's end may start others on the same owner.
    auto node = _byOwner.extract(it);
    for (RoutineState* s : node.mapped()) {
        if (!s->ended) Kill(s);
    }
    node.mapped().clear();
    _spareOwners.push_back(std::move(node));
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    auto it = _byId.find(handle.id);
    return it != _byId.end() && !it->second->ended;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_states.begin(), _states.end(), [](auto& s) { return !s->ended; }));
}

void Scheduler::ParkOnPredicate(RoutineState* s, std::coroutine_handle<> h, WaitKind kind,
                                std::function<bool()> predicate) {
    Park(s, h, kind, 0);
    s->predicate = std::move(predicate);
}

void Scheduler::Park(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs) {
    detail::RoutineCore& c = *s->core;
    c.leaf = h;
    c.wait = kind;
    c.registeredFrame = _clock.frameCount;
    s->externalReady = false;
    s->dueUs = 0;
    switch (kind) {
        case WaitKind::GameTime:
            s->dueUs = _clock.gameUs + amountUs;
            PushTimed(_gameTimed, s);
            break;
        case WaitKind::RealTime:
            s->dueUs = _clock.realUs + amountUs;
            PushTimed(_realTimed, s);
            break;
        case WaitKind::NextFrame:  // queued by whoever resumed it, when the resume returns
            break;
        case WaitKind::NextFixedStep:
            Enqueue(_nextFixedStep, s);
            break;
        case WaitKind::Until:
        case WaitKind::While:
            Enqueue(_conditions, s);
            break;
        case WaitKind::External:  // queued by MarkReady
        case WaitKind::None:
            break;
    }
}

void Scheduler::Enqueue(std::vector<Entry>& queue, RoutineState* s) {
    ++s->queued;
    queue.push_back(Entry{s->id, s, s->core->registeredFrame, s->core->wait});
}

void Scheduler::PushTimed(std::vector<TimedEntry>& heap, RoutineState* s) {
    ++s->queued;
    heap.push_back(TimedEntry{s->dueUs, s->id, s});
    std::push_heap(heap.begin(), heap.end(), LaterDue);
}

void Scheduler::MarkReady(uint64_t id) {
    auto it = _byId.find(id);
    if (it == _byId.end()) return;
    RoutineState* s = it->second;
    if (s->ended || s->core->wait != WaitKind::External || s->externalReady) return;
    s->externalReady = true;
    ++s->queued;
    const Entry e{id, s, s->core->registeredFrame, WaitKind::External};
    // A routine the pass in progress has yet to reach is resumed by it, as a scan in start order would.
    if (_passing && id <= _passLastId && id > (_listAt ? _listAt->id : _currentId)) {
        _ready.insert(std::upper_bound(_ready.begin() + static_cast<std::ptrdiff_t>(_cursor), _ready.end(), e, ById),
                      e);
        if (_listAt) _listStop = std::lower_bound(_listAt + 1, _listStop, id, IdBelow);
        return;
    }
    _externalReady.push_back(e);
}

void Scheduler::TakeDue(std::vector<TimedEntry>& heap, int64_t nowUs, int64_t frame) {
    const WaitKind kind = &heap == &_gameTimed ? WaitKind::GameTime : WaitKind::RealTime;
    size_t& stale = kind == WaitKind::GameTime ? _gameStale : _realStale;
    std::vector<TimedEntry> early;  // due, but waited for only this frame
    while (!heap.empty() && heap.front().dueUs <= nowUs) {
        std::pop_heap(heap.begin(), heap.end(), LaterDue);
        const TimedEntry e = heap.back();
        heap.pop_back();
        RoutineState* s = e.state;
        if (s->ended || s->core->wait != kind) {
            --s->queued;
            if (stale > 0) --stale;
            continue;
        }
        if (s->core->registeredFrame >= frame) {
            early.push_back(e);
            continue;
        }
        _ready.push_back(Entry{e.id, s, s->core->registeredFrame, kind});
    }
    for (const TimedEntry& e : early) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end(), LaterDue);
    }
}

void Scheduler::PruneTimed(std::vector<TimedEntry>& heap, size_t& stale) {
    if (stale * 2 <= heap.size()) return;
    const WaitKind kind = &heap == &_gameTimed ? WaitKind::GameTime : WaitKind::RealTime;
    std::erase_if(heap, [kind](const TimedEntry& e) {
        RoutineState* s = e.state;
        if (!s->ended && s->core->wait == kind) return false;
        --s->queued;
        return true;
    });
    std::make_heap(heap.begin(), heap.end(), LaterDue);
    stale = 0;
}

inline void Scheduler::LeaveList(FrameSlot& slot) {
    slot.routine->own.listed = false;
    slot.routine = nullptr;
    ++_framesHoles;
}

template <bool kCheckFrames>
Scheduler::FrameSlot* Scheduler::ResumeListed(FrameSlot* in, FrameSlot* const end, int64_t frame) {
    // A listed routine is still waiting for the next frame (leaving the wait or ending empties its slot), and its
    // leaf is the frame that waits, so a resume from here writes nothing into the routine's frames.
    while (in < _listStop) {
        // The frames a few slots on are fetched while this one runs: a routine's frame is all its resume reads.
        if (end - in > kFetchAhead) {
            const char* ahead = reinterpret_cast<const char*>(in[kFetchAhead].routine);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        FrameSlot& slot = *in++;
        detail::PromiseBase* p = slot.routine;
        if (!p) continue;
        detail::RoutineCore& c = p->own;
        if constexpr (kCheckFrames) {
            if (c.registeredFrame >= frame) {
                LeaveList(slot);
                EnqueueLateFrame(p->state);
                continue;
            }
        }
        _listAt = &slot;
        c.leaf.resume();
        if (c.wait != WaitKind::NextFrame || c.ended) [[unlikely]] {
            // Emptied first: then the routine no longer counts as running, and an end destroys its frames.
            LeaveList(slot);
            if (c.ended) Settle(p->state);
        }
    }
    _listAt = nullptr;
    return in;
}

void Scheduler::PassOver(std::vector<FrameSlot>* list, std::vector<Entry>& others, int64_t frame) {
    _cursor = 0;
    // Nothing in the list moves during the pass: a routine that waits for the next frame again keeps its slot, one
    // that leaves or ends empties it, and routines that join it are merged after the pass.
    FrameSlot* in = list ? list->data() : nullptr;
    FrameSlot* const end = list ? in + list->size() : nullptr;
    // Routines join the list only in a pass, so only a second pass in the frame they joined it can find one that
    // waited for the next frame in this one.
    const bool joinedThisFrame = list && _framesJoinedFrame >= frame;
    for (;;) {
        // The per-frame routines that come before the next entry of `others` in start order, in a loop of their
        // own. A routine that completes an awaitable during its turn may put an entry ahead of the bound, which
        // then lowers it.
        const uint64_t bound = _cursor < others.size() ? others[_cursor].id : UINT64_MAX;
        if (in != end && in->id < bound) {
            _listStop = bound == UINT64_MAX ? end : std::lower_bound(in, end, bound, IdBelow);
            in = joinedThisFrame ? ResumeListed<true>(in, end, frame) : ResumeListed<false>(in, end, frame);
            continue;
        }
        if (_cursor >= others.size()) break;
        // Copies: a condition may complete an awaitable, whose routine then joins `others`.
        const Entry e = others[_cursor++];
        RoutineState* s = e.state;
        const WaitKind kind = e.kind;
        _currentId = s->id;
        --s->queued;
        // No owner check here: every way a component goes stops its routines first.
        if (s->ended || Running(s) || s->core->wait != kind) continue;
        switch (kind) {
            case WaitKind::NextFrame:
            case WaitKind::Until:
            case WaitKind::While:
                // Waits made this frame (in Update, a fixed step or a start) are first checked in the next one.
                if (e.frame >= frame) {
                    if (kind == WaitKind::NextFrame) {
                        EnqueueLateFrame(s);
                    } else {
                        Enqueue(_conditions, s);
                    }
                    continue;
                }
                if (kind != WaitKind::NextFrame) {
                    const bool holds = s->predicate && s->predicate();
                    if (s->ended || s->core->wait != kind) continue;  // the condition stopped it
                    if (holds != (kind == WaitKind::Until)) {
                        Enqueue(_conditions, s);
                        continue;
                    }
                    s->predicate = nullptr;
                }
                break;
            case WaitKind::External:
                if (!s->externalReady) continue;
                s->externalReady = false;
                break;
            default:
                break;
        }
        if (!Resume(s->rootPromise)) continue;
        detail::RoutineCore& c = *s->core;
        if (c.wait != WaitKind::NextFrame) continue;
        c.registeredFrame = frame;
        if (list) {
            c.listed = true;
            _framesJoining.push_back(FrameSlot{s->id, s->rootPromise});
        } else {
            EnqueueLateFrame(s);
        }
    }
    if (list) MergeFrames();
}

void Scheduler::MergeFrames() {
    if (_framesHoles > 0) {
        constexpr auto emptied = [](const FrameSlot& f) { return !f.routine; };
        std::erase_if(_frames, emptied);
        std::erase_if(_framesJoining, emptied);
        _framesHoles = 0;
    }
    if (_framesJoining.empty()) return;
    // Both are in start order: those resumed from `others` were taken in it. Merged from the back, in place: the
    // library's merge takes a buffer from the heap, which a start in steady play must not.
    size_t kept = _frames.size();
    size_t joining = _framesJoining.size();
    _frames.resize(kept + joining);
    FrameSlot* d = _frames.data();
    for (size_t to = kept + joining; joining > 0;) {
        if (kept > 0 && d[kept - 1].id > _framesJoining[joining - 1].id) {
            d[--to] = d[--kept];
        } else {
            d[--to] = _framesJoining[--joining];
        }
    }
    _framesJoining.clear();
    _framesJoinedFrame = _clock.frameCount;
}

void Scheduler::ResumeDueRoutines() {
    const int64_t frame = _clock.frameCount;
    // Everything that may be due, in start order; the pass skips what is not.
    // Copied, not swapped: each list keeps its own capacity, which a start in steady play then finds in place.
    _ready.assign(_framesLate.begin(), _framesLate.end());
    _framesLate.clear();
    _ready.insert(_ready.end(), _conditions.begin(), _conditions.end());
    _conditions.clear();
    PruneTimed(_gameTimed, _gameStale);
    PruneTimed(_realTimed, _realStale);
    TakeDue(_gameTimed, _clock.gameUs, frame);
    TakeDue(_realTimed, _clock.realUs, frame);
    _ready.insert(_ready.end(), _externalReady.begin(), _externalReady.end());
    _externalReady.clear();
    if (!std::is_sorted(_ready.begin(), _ready.end(), ById)) std::sort(_ready.begin(), _ready.end(), ById);
    _passing = true;
    _passLastId = _nextId - 1;
    _currentId = 0;
    ++_resumeDepth;
    PassOver(&_frames, _ready, frame);
    --_resumeDepth;
    _passing = false;
    if (_framesWanted > 0) _frames.reserve(std::exchange(_framesWanted, 0));
    _ready.clear();
    Compact();
}

void Scheduler::ResumeFixedStepRoutines() {
    if (_nextFixedStep.empty()) return;
    // Routines that wait again wait for the next step.
    _fixedPass.swap(_nextFixedStep);
    if (!std::is_sorted(_fixedPass.begin(), _fixedPass.end(), ById)) {
        std::sort(_fixedPass.begin(), _fixedPass.end(), ById);
    }
    ++_resumeDepth;
    PassOver(nullptr, _fixedPass, _clock.frameCount);
    --_resumeDepth;
    _fixedPass.clear();
}

void Scheduler::Compact() {
    if (_resumeDepth > 0 || !_anyDead) return;
    _anyDead = false;
    bool any = false;
    for (auto& s : _states) {
        if (!s->ended || (s->core && Running(s))) continue;
        if (s->root) DestroyFrames(s);
        if (auto id = _byId.find(s->id); id != _byId.end()) _spareIds.push_back(_byId.extract(id));
        if (s->hasOwner) {
            s->hasOwner = false;
            auto it = _byOwner.find(s->owner.Get());
            if (it != _byOwner.end()) {
                std::erase(it->second, s);
                if (it->second.empty()) _spareOwners.push_back(_byOwner.extract(it));
            }
        }
        // Still named by a queue entry: freed once the entry is passed over.
        if (s->queued > 0) {
            _anyDead = true;
            continue;
        }
        any = true;
    }
    if (!any) return;
    // The next-frame list names no state: an ended routine emptied its slot when its frames went.
    std::erase_if(_states, [this](RoutineState* s) {
        if (!s->ended || s->root || s->queued > 0) return false;
        FreeState(s);
        return true;
    });
}

void Scheduler::Invoke(Component* owner, std::string key, int64_t delayUs, int64_t repeatUs, std::function<void()> fn) {
    _invokes.push_back(InvokeRecord{_nextInvokeOrder++, Handle<Component>(owner), owner, std::move(key),
                                    _clock.gameUs + std::max<int64_t>(0, delayUs), std::max<int64_t>(0, repeatUs),
                                    std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& key) {
    for (auto& r : _invokes) {
        if (r.ownerKey == owner && r.key == key) r.cancelled = true;
    }
}

void Scheduler::CancelAllInvokes(const Component* owner) {
    for (auto& r : _invokes) {
        if (r.ownerKey == owner) r.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const InvokeRecord& r) {
        return !r.cancelled && r.ownerKey == owner && r.key == key && r.owner.Alive();
    });
}

bool Scheduler::IsInvokingAny(const Component* owner) const {
    return std::any_of(_invokes.begin(), _invokes.end(),
                       [&](const InvokeRecord& r) { return !r.cancelled && r.ownerKey == owner && r.owner.Alive(); });
}

void Scheduler::RunDueInvokes() {
    // Repeating calls catch up when a frame spans several periods, so counts stay true to game time.
    ++_invokeDepth;
    for (;;) {
        size_t best = _invokes.size();
        for (size_t i = 0; i < _invokes.size(); ++i) {
            const InvokeRecord& r = _invokes[i];
            // A record without its function is being called further up (a call that runs due calls itself).
            if (r.cancelled || !r.fn || r.dueUs > _clock.gameUs) continue;
            if (best == _invokes.size() || r.dueUs < _invokes[best].dueUs ||
                (r.dueUs == _invokes[best].dueUs && r.order < _invokes[best].order)) {
                best = i;
            }
        }
        if (best == _invokes.size()) break;
        InvokeRecord& r = _invokes[best];
        Component* owner = r.owner.Get();
        if (!owner) {
            r.cancelled = true;
            continue;
        }
        // Taken out for the call rather than copied (a copy allocates every call); the call may add records and so
        // move this one, but records are only compacted at depth 0, so its index still finds it afterwards.
        std::function<void()> fn = std::move(r.fn);
        r.fn = nullptr;
        const bool repeats = r.repeatUs > 0;
        if (repeats) {
            r.dueUs += r.repeatUs;
            r.order = _nextInvokeOrder++;
        } else {
            r.cancelled = true;
        }
        GameObject* go = owner->GetGameObject();
        if (go && go->ActiveInHierarchy()) fn();
        if (repeats) _invokes[best].fn = std::move(fn);
    }
    --_invokeDepth;
    if (_invokeDepth == 0) std::erase_if(_invokes, [](const InvokeRecord& r) { return r.cancelled; });
}

}  // namespace Engine
