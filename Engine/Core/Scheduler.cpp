#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {
Scheduler* g_current = nullptr;

bool OwnerUsable(const RoutineState& s) { return !s.hasOwner || s.owner.Alive(); }
}  // namespace

namespace detail {
void Park(PromiseBase& promise, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs,
          std::function<bool()> predicate) {
    Scheduler* s = Scheduler::Current();
    if (!s || !promise.state) {
        Log::Error("a wait was awaited outside a started routine; it will never resume");
        return;
    }
    s->Park(promise.state, h, kind, amountUs, std::move(predicate));
}

void MarkRoutineReady(uint64_t id) {
    if (Scheduler* s = Scheduler::Current()) s->MarkReady(id);
}
}  // namespace detail

Wait Seconds(double seconds) { return Wait{WaitKind::GameTime, static_cast<int64_t>(seconds * 1e6 + 0.5), {}}; }
Wait RealSeconds(double seconds) { return Wait{WaitKind::RealTime, static_cast<int64_t>(seconds * 1e6 + 0.5), {}}; }
Wait NextFrame() { return Wait{WaitKind::NextFrame, 0, {}}; }
Wait NextFixedStep() { return Wait{WaitKind::NextFixedStep, 0, {}}; }
Wait Until(std::function<bool()> predicate) { return Wait{WaitKind::Until, 0, std::move(predicate)}; }
Wait While(std::function<bool()> predicate) { return Wait{WaitKind::While, 0, std::move(predicate)}; }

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
    state->owner = Handle<Component>(owner);
    state->hasOwner = owner != nullptr;
    state->root = h;
    state->rootPromise = &h.promise();
    state->leaf = h;
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    _byId[raw->id] = raw;
    _states.push_back(std::move(state));
    Resume(raw);
    return RoutineHandle{raw->id};
}

void Scheduler::Resume(RoutineState* s) {
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->externalReady = false;
    s->running = true;
    ++_resumeDepth;
    Scheduler* previous = g_current;
    g_current = this;
    s->leaf.resume();
    g_current = previous;
    --_resumeDepth;
    s->running = false;
    if (s->finished || (s->root && s->root.done())) {
        s->finished = true;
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
    s->stopped = true;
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
    for (auto& s : _states) {
        if (s->hasOwner && !s->stopped && s->owner.RawIndex() == owner->SlotIndex() &&
            s->owner.RawGeneration() == owner->SlotGeneration()) {
            Kill(s.get());
        }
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

void Scheduler::Park(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, int64_t amountUs,
                     std::function<bool()> predicate) {
    s->leaf = h;
    s->wait = kind;
    s->registeredFrame = _clock.frameCount;
    s->predicate = std::move(predicate);
    s->externalReady = false;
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
        if (s->stopped || s->finished || s->running) continue;
        if (!OwnerUsable(*s)) {
            Kill(s);
            continue;
        }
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
    const size_t n = _states.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = _states[i].get();
        if (s->stopped || s->finished || s->running || s->wait != WaitKind::NextFixedStep) continue;
        if (!OwnerUsable(*s)) {
            Kill(s);
            continue;
        }
        Resume(s);
    }
}

void Scheduler::Compact() {
    if (_resumeDepth > 0) return;
    bool any = false;
    for (auto& s : _states) {
        if ((s->stopped || s->finished) && !s->running) {
            if (s->root) {
                auto root = std::exchange(s->root, {});
                root.destroy();
            }
            _byId.erase(s->id);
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
