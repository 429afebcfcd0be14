#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {
Scheduler* g_current = nullptr;
}  // namespace

namespace detail {
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs) {
    Scheduler* s = Scheduler::Current();
    if (!s || !promise.state) {
        Log::Error("a wait was awaited outside a started routine; it will never resume");
        return;
    }
    s->Park(promise.state, h, kind, amountUs);
}

void ParkOnPredicate(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, std::function<bool()> predicate) {
    Scheduler* s = Scheduler::Current();
    if (!s || !promise.state) {
        Log::Error("a wait was awaited outside a started routine; it will never resume");
        return;
    }
    s->ParkOnPredicate(promise.state, h, kind, std::move(predicate));
}

void MarkRoutineReady(uint64_t id) {
    if (Scheduler* s = Scheduler::Current()) s->MarkReady(id);
}
}  // namespace detail

Wait Seconds(double seconds) { return Wait{WaitKind::GameTime, static_cast<int64_t>(seconds * 1e6 + 0.5)}; }
Wait RealSeconds(double seconds) { return Wait{WaitKind::RealTime, static_cast<int64_t>(seconds * 1e6 + 0.5)}; }
Wait NextFrame() { return Wait{WaitKind::NextFrame, 0}; }
Wait NextFixedStep() { return Wait{WaitKind::NextFixedStep, 0}; }
PredicateWait Until(std::function<bool()> predicate) { return PredicateWait{WaitKind::Until, std::move(predicate)}; }
PredicateWait While(std::function<bool()> predicate) { return PredicateWait{WaitKind::While, std::move(predicate)}; }

Scheduler::Scheduler(const Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
    for (auto& s : _states) {
        if (s->root) s->root.destroy();
    }
}

Scheduler* Scheduler::Current() { return g_current; }
void Scheduler::SetCurrent(Scheduler* scheduler) { g_current = scheduler; }

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = _nextId++;
    state->clock = &_clock;
    state->fixedWaiters = &_fixedWaiters;
    state->owner = Handle<Component>(owner);
    state->hasOwner = owner != nullptr;
    state->root = h;
    state->rootPromise = &h.promise();
    state->leaf = h;
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    _byId[raw->id] = raw;
    if (owner) _byOwner[owner].push_back(raw);
    _states.push_back(std::move(state));
    Resume(raw);
    return RoutineHandle{raw->id};
}

void Scheduler::Resume(RoutineState* s) {
    if (s->wait == WaitKind::NextFixedStep) --_fixedWaiters;
    s->wait = WaitKind::None;
    if (s->predicate) s->predicate = nullptr;
    s->externalReady = false;
    s->running = true;
    ++_resumeDepth;
    s->leaf.resume();
    --_resumeDepth;
    s->running = false;
    if (s->finished) {
        s->finished = true;
        _anyDead = true;
        if (s->rootPromise && s->rootPromise->exception) {
            try {
                std::rethrow_exception(s->rootPromise->exception);
            } catch (const std::exception& e) {
                Log::Exception(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::Exception("routine failed with an unknown error");
            }
        }
        Kill(s);
    } else if (s->stopped) {
        Kill(s);
    }
}

void Scheduler::Kill(RoutineState* s) {
    if (s->wait == WaitKind::NextFixedStep) --_fixedWaiters;
    s->wait = WaitKind::None;
    s->stopped = true;
    _anyDead = true;
    if (s->running) return;  // destroyed when it next suspends
    if (s->root) {
        auto root = std::exchange(s->root, {});
        s->rootPromise = nullptr;
        root.destroy();
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = _byId.find(handle.id);
    if (it != _byId.end()) Kill(it->second);
}

void Scheduler::StopAll(const Component* owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    auto states = std::move(it->second);
    _byOwner.erase(it);
    for (RoutineState* s : states) {
        if (!s->stopped) Kill(s);
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    auto it = _byId.find(handle.id);
    return it != _byId.end() && !it->second->stopped && !it->second->finished;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_states.begin(), _states.end(), [](auto& s) { return !s->stopped && !s->finished; }));
}

void Scheduler::ParkOnPredicate(RoutineState* s, std::coroutine_handle<> h, WaitKind kind,
                                std::function<bool()> predicate) {
    Park(s, h, kind, 0);
    s->predicate = std::move(predicate);
}

void Scheduler::Park(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs) {
    s->leaf = h;
    s->wait = kind;
    s->registeredFrame = _clock.frameCount;
    s->externalReady = false;
    if (kind == WaitKind::NextFixedStep) ++_fixedWaiters;
    switch (kind) {
        case WaitKind::GameTime: s->dueUs = _clock.gameUs + amountUs; break;
        case WaitKind::RealTime: s->dueUs = _clock.realUs + amountUs; break;
        default: s->dueUs = 0; break;
    }
}

void Scheduler::MarkReady(uint64_t id) {
    auto it = _byId.find(id);
    if (it != _byId.end() && it->second->wait == WaitKind::External) it->second->externalReady = true;
}

void Scheduler::ResumeDueRoutines() {
    const int64_t frame = _clock.frameCount;
    const size_t n = _states.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = _states[i].get();
        // No owner check here: every way a component goes stops its routines first.
        if (s->stopped || s->finished || s->running) continue;
        bool later = s->registeredFrame < frame;
        bool due = false;
        switch (s->wait) {
            case WaitKind::GameTime: due = later && _clock.gameUs >= s->dueUs; break;
            case WaitKind::RealTime: due = later && _clock.realUs >= s->dueUs; break;
            case WaitKind::NextFrame: due = later; break;
            case WaitKind::Until: due = later && s->predicate && s->predicate(); break;
            case WaitKind::While: due = later && !(s->predicate && s->predicate()); break;
            case WaitKind::External: due = s->externalReady; break;
            case WaitKind::NextFixedStep:
            case WaitKind::None: break;
        }
        if (due) Resume(s);
    }
    Compact();
}

void Scheduler::ResumeFixedStepRoutines() {
    if (_fixedWaiters == 0) return;
    const size_t n = _states.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = _states[i].get();
        if (s->stopped || s->finished || s->running || s->wait != WaitKind::NextFixedStep) continue;
        Resume(s);
    }
}

void Scheduler::Compact() {
    if (_resumeDepth > 0 || !_anyDead) return;
    _anyDead = false;
    bool any = false;
    for (auto& s : _states) {
        if ((s->stopped || s->finished) && !s->running) {
            if (s->root) {
                auto root = std::exchange(s->root, {});
                root.destroy();
            }
            _byId.erase(s->id);
            if (s->hasOwner) {
                auto it = _byOwner.find(s->owner.Get());
                if (it != _byOwner.end()) {
                    std::erase(it->second, s.get());
                    if (it->second.empty()) _byOwner.erase(it);
                }
            }
            any = true;
        }
    }
    if (any) std::erase_if(_states, [](auto& s) { return !s->root && !s->running; });
}

void Scheduler::Invoke(Component* owner, std::string key, int64_t delayUs, int64_t repeatUs,
                       std::function<void()> fn) {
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
            if (r.cancelled || r.dueUs > _clock.gameUs) continue;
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
        auto fn = r.fn;
        if (r.repeatUs > 0) {
            r.dueUs += r.repeatUs;
            r.order = _nextInvokeOrder++;
        } else {
            r.cancelled = true;
        }
        GameObject* go = owner->GetGameObject();
        if (go && go->ActiveInHierarchy()) fn();
    }
    --_invokeDepth;
    if (_invokeDepth == 0) std::erase_if(_invokes, [](const InvokeRecord& r) { return r.cancelled; });
}

}  // namespace Engine
