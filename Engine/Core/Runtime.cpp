/*
 * Runs the engine frame by frame and owns its scenes, objects and systems. Step goes through the
 * phases in a fixed order, while destroys and scene loads asked for during a frame wait in queues
 * until near its end. Components sit in one list per hook and remember their index there, so a
 * removal only blanks the slot and CompactLists closes the gaps later. Building a scene or cloning
 * a tree happens between BeginDeferred and EndDeferred, which holds back Awake and OnEnable until
 * the whole tree exists.
 */
#include "Engine/Core/Runtime.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {
namespace {
Runtime* g_runtime = nullptr;

// Lists a parent before its children. Destruction relies on this order: it walks forward to call
// hooks and backward to free objects.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->GetTransform()->Children()) CollectSubtree(c->GetGameObject(), out);
}
}  // namespace

// Runtimes nest: the new one becomes current and remembers the one before it, which the destructor
// puts back. They must therefore be destroyed in the reverse order of their creation. The
// persistent scene is held outside _scenes, so unloading the loaded scenes does not reach it.
Runtime::Runtime() : _scheduler(std::make_unique<Scheduler>(_clock)) {
    _previous = g_runtime;
    g_runtime = this;
    Scheduler::SetCurrent(_scheduler.get());
    Log::SetMainThread();
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, _nextSceneId++);
    _persistent->_loaded = true;
    // An empty untitled scene, so objects can be made before anything is loaded.
    _scenes.push_back(std::make_unique<Scene>("", "", -1, _nextSceneId++));
    _scenes.back()->_loaded = true;
    _activeScene = _scenes.back().get();
}

Runtime::~Runtime() {
    // Emptying the walk list first means the unloads below no longer call into systems, while the
    // owned ones stay alive for hooks that still reach them through FindSystem.
    _systems.clear();
    auto scenes = LoadedScenes();
    for (Scene* s : scenes) UnloadScene(s);
    _persistent->_unloading = true;
    auto roots = _persistent->_roots;
    for (GameObject* go : roots) DestroyGameObjectNow(go);
    _persistent->_roots.clear();
    _objects.clear();
    // Last: what the objects did on their way out may still have reached their systems.
    while (!_ownedSystems.empty()) _ownedSystems.pop_back();
    _endedSystems.clear();
    Scheduler::SetCurrent(nullptr);
    _scheduler.reset();
    g_runtime = _previous;
    if (_previous) Scheduler::SetCurrent(&_previous->GetScheduler());
}

Runtime* Runtime::Current() {
    return g_runtime;
}

// ---------------------------------------------------------------- frame

void Runtime::Step(double dtSeconds) {
    // Time is kept in whole microseconds, and a negative step counts as zero. A step of 1/60 s
    // gives 16667 us; at a time scale of 0.5 the game delta is 8333.5, rounded to 8334. A scale of
    // 0 stops game time while real time goes on.
    const int64_t dtUs = std::max<int64_t>(0, std::llround(dtSeconds * 1e6));
    const int64_t gameDeltaUs = std::llround(static_cast<double>(dtUs) * _clock.timeScale);
    ++_clock.frameCount;
    _clock.realUs += dtUs;
    _clock.frameRealDeltaUs = dtUs;
    _clock.gameUs += gameDeltaUs;
    _clock.frameGameDeltaUs = gameDeltaUs;

    // 1. Input seen by this frame.
    _input.Latch();

    // 2. Start hooks of components enabled since the last frame.
    RunPendingStarts();

    // 3. Fixed steps from the game time that accumulated.
    _clock.fixedAccumulatorUs += gameDeltaUs;
    int64_t steps = 0;
    // Caps the catch-up after a long frame. With a cap of 5 steps and 7.3 steps of backlog, 5 are
    // run, the 2 whole steps left are dropped and 0.3 of a step carries over to the next frame.
    const int64_t maxSteps = Clock::kMaxFixedBacklogUs / Clock::kFixedStepUs;
    while (_clock.fixedAccumulatorUs >= Clock::kFixedStepUs) {
        if (steps == maxSteps) {
            _clock.fixedAccumulatorUs %= Clock::kFixedStepUs;
            break;
        }
        _clock.inFixedStep = true;
        // Fixed time moves on before the hooks, so hooks, systems and routines of this step see
        // its own time. The flag stays set until the routines have run as well.
        _clock.fixedUs += Clock::kFixedStepUs;
        RunHooks(Component::HookList::FixedUpdate);
        EachSystem([](EngineSystem& s) { s.FixedStep(static_cast<double>(Clock::kFixedStepUs) * 1e-6); });
        _scheduler->ResumeFixedStepRoutines();
        _clock.inFixedStep = false;
        _clock.fixedAccumulatorUs -= Clock::kFixedStepUs;
        ++steps;
    }

    // 4. Pointer and UI events.
    EachSystem([](EngineSystem& s) { s.UIEvents(); });

    // 5. Update in creation order.
    RunHooks(Component::HookList::Update);

    // 6. Work handed over by worker threads, delayed calls, then routines.
    Log::DispatchPending();
    _mainLoop.Drain();
    _scheduler->RunDueInvokes();
    _scheduler->ResumeDueRoutines();

    // 7. LateUpdate.
    RunHooks(Component::HookList::LateUpdate);

    // 8. Destroys asked for during the frame.
    ProcessDestroys();

    // 9. A scene load asked for during the frame.
    ProcessSceneLoad();

    // 10. Systems that follow what the frame left: sources advance and end after their objects' last changes.
    EachSystem([](EngineSystem& s) { s.PostUpdate(); });

    // 11. Draw.
    EachSystem([](EngineSystem& s) { s.Render(); });
}

void Runtime::RunFrames(int frames, double dtSeconds) {
    double dt = dtSeconds > 0 ? dtSeconds : _defaultFrameSeconds;
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::RunFor(double seconds, double dtSeconds) {
    double dt = dtSeconds > 0 ? dtSeconds : _defaultFrameSeconds;
    // The small subtraction absorbs floating-point error: a quotient of 3.0000000000000004 gives 3
    // frames, not 4. A real remainder still rounds up, so 1 s at 0.3 s per frame takes 4 frames.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    RunFrames(frames, dt);
}

// Tests the condition before each step and once more after the last, so a condition met by the
// final frame still counts. With maxFrames at 0 it is tested once and nothing is stepped.
bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, double dtSeconds) {
    double dt = dtSeconds > 0 ? dtSeconds : _defaultFrameSeconds;
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(dt);
    }
    return done();
}

template <class F>
void Runtime::EachSystem(F&& f) {
    // Walks can nest, since a system may cause a scene load that walks the systems again. Only the
    // outermost walk may drop the blanked entries and free the ended systems, because outer loops
    // still hold indices and references.
    ++_walkingSystems;
    // By index: a system added during the walk is appended and visited in this same walk.
    for (size_t i = 0; i < _systems.size(); ++i) {
        if (EngineSystem* s = _systems[i]) f(*s);
    }
    if (--_walkingSystems == 0) {
        std::erase(_systems, nullptr);
        _endedSystems.clear();
    }
}

EngineSystem* Runtime::FindSystem(const void* type) const {
    for (const OwnedSystem& owned : _ownedSystems) {
        if (owned.type == type) return owned.system.get();
    }
    return nullptr;
}

// The reference is taken before the move; only ownership changes hands, so it stays valid for as
// long as the system is owned.
EngineSystem& Runtime::OwnSystem(const void* type, std::unique_ptr<EngineSystem> system) {
    EngineSystem& added = *system;
    _ownedSystems.push_back({type, std::move(system)});
    AddSystem(&added);
    return added;
}

void Runtime::EndSystem(const void* type) {
    auto it = std::find_if(_ownedSystems.begin(), _ownedSystems.end(),
                           [type](const OwnedSystem& owned) { return owned.type == type; });
    if (it == _ownedSystems.end()) return;
    // Ownership is taken out before the entry is erased, so FindSystem no longer finds the system
    // although it is still alive. Outside a walk it is destroyed when this function returns.
    std::unique_ptr<EngineSystem> system = std::move(it->system);
    _ownedSystems.erase(it);
    RemoveSystem(system.get());
    // A system may end itself or another from inside a phase: it goes once the walk is over.
    if (_walkingSystems > 0) _endedSystems.push_back(std::move(system));
}

void Runtime::AddSystem(EngineSystem* system) {
    // Null and already listed systems are ignored, so adding one twice does not make it run twice
    // per phase.
    if (system && std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
    if (_walkingSystems > 0) {
        // Blanking keeps the indices of the running walk in place; erasing here would shift the
        // next system into this slot and the walk would skip it.
        std::replace(_systems.begin(), _systems.end(), system, static_cast<EngineSystem*>(nullptr));
    } else {
        std::erase(_systems, system);
    }
}

void Runtime::RunPendingStarts() {
    // Index loop: a Start may enable more components, whose Start then runs in this same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c) continue;
        // Cleared before the checks below, so a component disabled before its Start is dropped
        // from this pass but can be queued again by Activate when it is next enabled.
        c->_pendingStart = false;
        if (c->_destroyed || c->_started || !c->_enableCalled) continue;
        c->_started = true;
        c->Start();
        // Having started is one of the conditions for per-frame hooks, so this call is what lets
        // Update, FixedUpdate and LateUpdate begin.
        RefreshRunnable(c);
    }
    _pendingStarts.clear();
}

template <Component::HookList List>
void Runtime::RunHooksOf() {
    auto& list = _lists[static_cast<int>(List)];
    // Components added during the pass are appended and have not started, so they wait for the next frame.
    // The list is read by index on every step because a hook may grow it.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const ListEntry& e = list[i];
        // RefreshRunnable keeps this flag up to date, and RemoveFromLists blanks an entry with the
        // flag off, so this one test also skips entries whose component is null.
        if (!e.runnable) continue;
        if constexpr (List == Component::HookList::Update) {
            e.c->Update();
        } else if constexpr (List == Component::HookList::FixedUpdate) {
            e.c->FixedUpdate();
        } else {
            e.c->LateUpdate();
        }
    }
}

// Turns the run-time value into a template argument, so the hook is chosen once per pass and not
// again for each entry.
void Runtime::RunHooks(Component::HookList list) {
    switch (list) {
        case Component::HookList::Update:
            RunHooksOf<Component::HookList::Update>();
            break;
        case Component::HookList::FixedUpdate:
            RunHooksOf<Component::HookList::FixedUpdate>();
            break;
        case Component::HookList::LateUpdate:
            RunHooksOf<Component::HookList::LateUpdate>();
            break;
    }
}

// ---------------------------------------------------------------- activation

void Runtime::OnComponentAttached(Component* c) {
    for (int k = 0; k < Component::kHookLists; ++k) {
        // Bit k of _phases selects list k: a value of 5, binary 101, joins lists 0 and 2. The
        // entry starts as not runnable, and the stored index lets it be found again without a
        // search.
        if (c->_phases & (1 << k)) {
            c->_listIndex[k] = static_cast<int32_t>(_lists[k].size());
            _lists[k].push_back(ListEntry{c, false});
        }
    }
    if (_deferDepth > 0) {
        _deferred.emplace_back(c);
    } else if (c->_gameObject->ActiveInHierarchy()) {
        Activate(c);
    }
}

// Brings a component up in the order Awake, OnEnable, then a queued Start. Each flag is set before
// its hook is called, so a hook that leads back here does not run the same hook again.
void Runtime::Activate(Component* c) {
    if (c->_destroyed) return;
    GameObject* go = c->_gameObject;
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    if (c->_destroyed || !go->ActiveInHierarchy() || go->_destroyed) return;  // Awake may have hidden it
    if (c->_enabled && !c->_enableCalled) {
        c->_enableCalled = true;
        c->OnEnable();
        // A component enabled again after its Start is not queued a second time; RefreshRunnable
        // below switches its per-frame hooks back on at once.
        if (!c->_started && !c->_pendingStart) {
            c->_pendingStart = true;
            _pendingStarts.emplace_back(c);
        }
        RefreshRunnable(c);
    }
}

void Runtime::RefreshRunnable(Component* c) {
    if (!c->_phases) return;
    bool runnable = c->_enableCalled && c->_started && !c->_destroyed;
    for (int k = 0; k < Component::kHookLists; ++k) {
        int32_t i = c->_listIndex[k];
        // The slot is used only if it still holds this component, which rules out an index of -1
        // or one that no longer matches the list.
        if (i >= 0 && static_cast<size_t>(i) < _lists[k].size() && _lists[k][static_cast<size_t>(i)].c == c) {
            _lists[k][static_cast<size_t>(i)].runnable = runnable;
        }
    }
}

// Pairs OnDisable with an earlier OnEnable: without one, the hook is not called. The per-frame
// hooks are switched off before OnDisable runs. Routines are stopped when the object is hidden or
// the component destroyed, but go on when only the component is disabled.
void Runtime::Deactivate(Component* c, bool stopRoutines) {
    if (c->_enableCalled) {
        c->_enableCalled = false;
        RefreshRunnable(c);
        c->OnDisable();
    }
    if (stopRoutines) _scheduler->StopAll(c);
}

void Runtime::RefreshActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->_activeSelf;
    // Children depend only on this result, so an unchanged state ends the walk here. Hiding the
    // parent of an object that is already switched off itself leaves that object's whole subtree
    // untouched.
    if (now == go->_activeInHierarchy) return;
    go->_activeInHierarchy = now;
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c == go->_transform) continue;
        if (now) {
            if (_deferDepth > 0) {
                _deferred.emplace_back(c);
            } else {
                Activate(c);
            }
        } else {
            Deactivate(c, true);
        }
        if (go->_activeInHierarchy != now) return;  // a hook flipped it back; that call finished the walk
    }
    const size_t from = _activeWalk.size();
    // The children are copied onto a shared stack, so hooks that reparent objects do not disturb
    // the loop. Each level uses only its own range: with 3 children at 0 to 2, a nested level
    // pushes from 3 and cuts the stack back to 3 when done.
    _activeWalk.insert(_activeWalk.end(), go->_transform->_children.begin(), go->_transform->_children.end());
    const size_t to = _activeWalk.size();
    // By index: the nested levels push onto the same stack and may move it.
    for (size_t i = from; i < to; ++i) RefreshActive(_activeWalk[i]->GetGameObject(), go->_activeInHierarchy);
    _activeWalk.resize(from);
}

void Runtime::OnActiveChanged(GameObject* go) {
    Transform* p = go->_transform->Parent();
    // A root has no parent to hide it, so only its own switch counts.
    RefreshActive(go, p ? p->GetGameObject()->ActiveInHierarchy() : true);
}

void Runtime::OnParentChanged(GameObject* go, Scene*) {
    OnActiveChanged(go);
}

void Runtime::SetComponentEnabled(Component* c, bool enabled) {
    // Under a hidden object there is nothing to call now: Activate reads the component's enabled
    // flag when the object is shown.
    if (!c->_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        if (_deferDepth > 0) {
            _deferred.emplace_back(c);
        } else {
            Activate(c);
        }
    } else {
        Deactivate(c, false);
    }
}

// Deferrals nest by count, and each call needs a matching EndDeferred. Only the outermost end runs
// the held-back activations.
void Runtime::BeginDeferred() {
    ++_deferDepth;
}

void Runtime::EndDeferred() {
    if (--_deferDepth > 0) return;
    // Creation steps of everything made while deferred, in creation order, before any of their Starts.
    auto deferred = std::move(_deferred);
    // The batch now lives in the local list, so hooks called below can open a deferral of their
    // own and fill the member again without disturbing this loop.
    _deferred.clear();
    for (auto& h : deferred) {
        Component* c = h.Get();
        // Checked again for each component, since an earlier Awake in the batch may have destroyed
        // or hidden it. A component listed twice does no harm, because Activate's flags make the
        // second call do nothing.
        if (c && !c->_destroyed && c->_gameObject->ActiveInHierarchy()) Activate(c);
    }
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<Transform>()));
    GameObject* raw = go.get();
    raw->_runtime = this;
    // The slot number is stored before the push, so it equals the object's position in _objects.
    // DestroyGameObjectNow uses it to free the object without searching.
    raw->_tableIndex = _objects.size();
    raw->_activeInHierarchy = true;
    Scene* scene = TargetScene();
    raw->_scene = scene;
    if (scene) scene->_roots.push_back(raw);
    _objects.push_back(std::move(go));
    ++_liveObjects;
    // Parenting comes last, when the object already has its runtime, table slot and scene.
    if (parent) raw->_transform->SetParent(parent, false);
    return raw;
}

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Error("a transform cannot be destroyed on its own; destroy '" + t->GetGameObject()->Name() + "' instead");
        return;
    }
    if (delaySeconds > 0.0f) {
        // The due time is in game time, so a time scale of 0 holds the destroy back. A delay of
        // 1.5 s adds 1500000 us to the current game time.
        _delayedDestroys.push_back({Handle<Object>(object), _clock.gameUs + std::llround(delaySeconds * 1e6)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Repeated requests for the same object within a frame are dropped, so it is queued once.
        if (go->_destroyPending || go->_destroyed) return;
        go->_destroyPending = true;
        ObjectRegistry::NoteLoss();
    }
    _pendingDestroys.emplace_back(object);
}

// Acts at once, without waiting for the end of the frame. A transform passed here ends up in
// DestroyComponentNow, which leaves it alone.
void Runtime::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void Runtime::ProcessDestroys() {
    for (auto& d : _delayedDestroys) {
        if (d.dueUs <= _clock.gameUs) {
            // A due destroy is passed on as an ordinary one and so joins the queue handled just
            // below, in this same frame. Resetting the handle marks the entry as done, and the
            // erase removes it together with entries whose target is already gone.
            if (Object* o = d.object.Get()) Destroy(o, 0.0f);
            d.object.Reset();
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.object.Alive(); });
    // By index, because an OnDestroy hook may ask for further destroys; these are appended and
    // handled in this same pass.
    for (size_t i = 0; i < _pendingDestroys.size(); ++i) {
        Object* o = _pendingDestroys[i].Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyGameObjectNow(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(c);
        }
    }
    _pendingDestroys.clear();
    CompactLists();
}

void Runtime::DestroyGameObjectNow(GameObject* go) {
    if (go->_destroyed) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // The whole subtree is marked before any hook runs, so a hook that destroys a part of it again
    // returns early and Activate no longer enables its components.
    for (GameObject* g : subtree) g->_destroyed = true;
    // OnDisable of everything first, then OnDestroy, each parent before its children.
    for (GameObject* g : subtree) {
        if (!g->_activeInHierarchy) continue;
        for (size_t i = 0; i < g->_components.size(); ++i) Deactivate(g->_components[i].get(), true);
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            // The first loop skips inactive objects, so for them this is the only stop. For the
            // others it ends routines that an OnDisable hook started after its own component had
            // been stopped.
            _scheduler->StopAll(c);
            _scheduler->CancelAllInvokes(c);
            if (c->_awoken && c != g->_transform && !c->_destroyed) c->OnDestroy();
            c->_destroyed = true;
            RemoveFromLists(c);
        }
    }
    Transform* t = go->_transform;
    if (Transform* p = t->_parent) {
        p->RemoveChild(t);
        t->_parent = nullptr;
        p->OnChildrenChanged();
    } else if (go->_scene) {
        // A scene being unloaded drops all its roots at once afterwards (erasing one by one is quadratic).
        if (!go->_scene->_unloading) std::erase(go->_scene->_roots, go);
        go->_scene = nullptr;
    }
    // Children are freed before their parents. Each slot is emptied but not erased, so the table
    // indices of other objects stay right until CompactLists runs.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        size_t index = g->_tableIndex;
        if (index < _objects.size() && _objects[index].get() == g) {
            _objects[index].reset();
            --_liveObjects;
        }
    }
    // Set even if no component was in a hook list, since CompactLists also closes the holes just
    // made in _objects.
    _listsDirty = true;
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->_destroyed) return;
    GameObject* go = c->_gameObject;
    if (c == go->_transform) return;
    Deactivate(c, true);
    _scheduler->CancelAllInvokes(c);
    if (c->_awoken) c->OnDestroy();
    c->_destroyed = true;
    RemoveFromLists(c);
    // The component is looked up only after its hooks have run, because they may have added or
    // removed components. Erasing the entry frees the component, so it must not be used after
    // this.
    auto& comps = go->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
    }
}

// Blanks the entries without erasing them, so a hook pass in progress keeps its positions. An
// index of -1 then means the component is in no list.
void Runtime::RemoveFromLists(Component* c) {
    for (int k = 0; k < Component::kHookLists; ++k) {
        int32_t i = c->_listIndex[k];
        if (i >= 0 && static_cast<size_t>(i) < _lists[k].size() && _lists[k][static_cast<size_t>(i)].c == c) {
            _lists[k][static_cast<size_t>(i)] = ListEntry{nullptr, false};
            _listsDirty = true;
        }
        c->_listIndex[k] = -1;
    }
}

void Runtime::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    for (int k = 0; k < Component::kHookLists; ++k) {
        auto& list = _lists[k];
        size_t w = 0;
        // Moves the live entries down in their old order, so hooks keep running in creation order.
        // From A, empty, B the list becomes A, B, and B's stored index changes from 2 to 1.
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r].c) continue;
            list[r].c->_listIndex[k] = static_cast<int32_t>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
    if (_liveObjects < _objects.size()) {
        size_t w = 0;
        for (size_t r = 0; r < _objects.size(); ++r) {
            if (!_objects[r]) continue;
            _objects[r]->_tableIndex = w;
            if (w != r) _objects[w] = std::move(_objects[r]);
            ++w;
        }
        _objects.resize(w);
    }
}

// Copies an object, its components and then its children, noting each pair of original and copy in
// the map. Instantiate calls it with activation deferred, so no copy wakes before the tree is
// complete.
GameObject* Runtime::CloneTree(const GameObject& src, Transform* parent, CloneMap& map) {
    GameObject* go = CreateGameObject(src.Name(), nullptr);
    map.Add(&src, go);
    go->_tag = src._tag;
    go->_layer = src._layer;
    if (Component::Cloner cl = src._transform->_cloner) {
        auto* t = static_cast<Transform*>(cl(*src._transform));
        t->_cloner = cl;
        go->ReplaceTransform(std::unique_ptr<Transform>(t), false);
    }
    // Added after a possible replacement, so the map leads to the transform the clone really ends
    // up with.
    map.Add(src._transform, go->_transform);
    // Done before the components are attached, so switching the clone off calls no hooks on them.
    go->SetActive(src._activeSelf);
    if (parent) go->_transform->SetParent(parent, false);
    for (auto& c : src._components) {
        if (c.get() == src._transform || c->_destroyed) continue;
        Component* copy = c->_cloner ? c->_cloner(*c) : nullptr;
        if (!copy) {
            Log::Error("a component of '" + src.Name() + "' cannot be copied and was left out of the clone");
            continue;
        }
        map.Add(c.get(), copy);
        go->Attach(std::unique_ptr<Component>(copy), c->_phases, c->_cloner);
    }
    for (Transform* child : src._transform->_children) CloneTree(*child->GetGameObject(), go->_transform, map);
    return go;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    BeginDeferred();
    CloneMap map;
    GameObject* root = CloneTree(original, parent, map);
    root->SetName(original.Name() + "(Clone)");
    if (worldPositionStays && parent) {
        // Puts back the original's world position and rotation, which joining the parent may have
        // changed. Without this the copied local values apply under the new parent.
        root->_transform->SetPositionAndRotation(original._transform->Position(), original._transform->Rotation());
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // OnCloned runs only once the map covers the whole tree, because a component may refer to a
    // part that was copied after it. Awake follows in EndDeferred and so comes after OnCloned.
    for (GameObject* g : subtree) {
        for (auto& c : g->_components) c->OnCloned(map);
    }
    EndDeferred();
    return root;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->_transform->Root()->GetGameObject();
    if (root != object)
        Log::Warning("only root objects survive scene loads; keeping the root of '" + object->Name() + "'");
    if (root->_scene == _persistent.get()) return;
    // The root moves from its scene's list to the persistent scene's. Left in the old list, it
    // would be destroyed when that scene unloads.
    if (root->_scene) std::erase(root->_scene->_roots, root);
    root->_scene = _persistent.get();
    _persistent->_roots.push_back(root);
}

// ---------------------------------------------------------------- scenes

Scene* Runtime::TargetScene() const {
    // While a builder runs, new objects go into the scene it builds, even if an additive load has
    // left another scene active.
    return _buildingScene ? _buildingScene : _activeScene;
}

std::string Runtime::ActiveSceneName() const {
    return _activeScene ? _activeScene->Name() : std::string();
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

// Accepts only a scene found in _scenes, so null and the persistent scene are refused and the
// active scene stays as it was.
bool Runtime::SetActiveScene(Scene* scene) {
    for (auto& s : _scenes) {
        if (s.get() == scene) {
            _activeScene = scene;
            return true;
        }
    }
    return false;
}

void Runtime::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The next assets are used up by the first load asked for after they were set, so they do not
    // carry over to a later one.
    std::shared_ptr<const IAssetSource> assets = std::exchange(_nextAssets, nullptr);
    // A scene loaded again by its own name (a game's restart) is built from the package it came from.
    if (!assets && _activeScene && _activeScene->Name() == name) assets = _activeScene->_assets;
    _pendingLoads.push_back(PendingLoad{std::string(name), mode, nullptr, std::move(assets), _clock.frameCount});
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    std::shared_ptr<const IAssetSource> assets = std::exchange(_nextAssets, nullptr);
    if (!assets && _activeScene && _activeScene->Name() == name) assets = _activeScene->_assets;
    _pendingLoads.push_back(PendingLoad{std::string(name), mode, op, std::move(assets), _clock.frameCount});
    return op;
}

void Runtime::ReloadActiveScene() {
    LoadScene(ActiveSceneName());
}

bool Runtime::LoadSceneNow(std::string_view name, LoadSceneMode mode, std::shared_ptr<const IAssetSource> assets) {
    // Loads at once, without the queue. Assets passed in take precedence and leave _nextAssets in
    // place for a later load.
    return PerformLoad(std::string(name), mode, assets ? std::move(assets) : std::exchange(_nextAssets, nullptr));
}

void Runtime::ProcessSceneLoad() {
    if (_pendingLoads.empty()) return;
    // The queue is emptied before anything is built, so a load requested by a builder or a
    // callback waits for the next frame.
    auto pending = std::move(_pendingLoads);
    _pendingLoads.clear();
    // An async load takes at least one frame and waits at 0.9 while activation is held back.
    std::vector<PendingLoad> ready;
    for (auto& p : pending) {
        // A load with an operation, requested during frame 10, is kept back at the end of frame 10
        // and built at the end of frame 11 at the earliest.
        if (p.op && (p.requestedFrame >= _clock.frameCount || !p.op->_allowActivation)) {
            p.op->_progress = 0.9f;
            _pendingLoads.push_back(std::move(p));
        } else {
            ready.push_back(std::move(p));
        }
    }
    // A later single load in the same frame replaces an earlier one, which is never built.
    size_t first = 0;
    for (size_t i = 0; i < ready.size(); ++i) {
        // Ends up as the index of the last single load. For additive A, single B, additive C it is
        // 1, so A is skipped while B and C are built.
        if (ready[i].mode == LoadSceneMode::Single) first = i;
    }
    for (size_t i = 0; i < ready.size(); ++i) {
        PendingLoad& p = ready[i];
        if (i >= first) PerformLoad(p.name, p.mode, p.assets);
        // The operation completes even if its load was replaced or failed, so done means settled
        // and not that the scene exists.
        if (p.op) {
            p.op->_progress = 1.0f;
            p.op->_done = true;
            p.op->Completed.Invoke(*p.op);
        }
    }
    CompactLists();
}

bool Runtime::PerformLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<const IAssetSource> assets) {
    const SceneRegistry::Entry* entry = SceneRegistry::Find(name);
    if (!entry) {
        Log::Error("scene '" + name + "' cannot be loaded: it is not in the build list");
        return false;
    }
    SceneBuilder builder = entry->builder;  // copy: a builder may register scenes
    std::string sceneName = entry->name, scenePath = entry->path;
    int buildIndex = entry->buildIndex;
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : LoadedScenes()) UnloadScene(s);
    }
    _scenes.push_back(std::make_unique<Scene>(sceneName, scenePath, buildIndex, _nextSceneId++));
    Scene* scene = _scenes.back().get();
    scene->_assets = std::move(assets);
    if (mode == LoadSceneMode::Single || !_activeScene) _activeScene = scene;
    _clock.sceneLoadGameUs = _clock.gameUs;

    // Saved because a builder may itself load a scene at once; objects made after that nested load
    // must go into the outer scene again.
    Scene* previousBuilding = _buildingScene;
    _buildingScene = scene;
    BeginDeferred();
    bool ok = true;
    try {
        if (builder) builder(*scene);
    } catch (const std::exception& e) {
        ok = false;
        Log::Exception("scene '" + sceneName + "' failed to build: " + e.what());
    }
    _buildingScene = previousBuilding;
    // Marked as loaded before the held-back Awake and OnEnable hooks run in EndDeferred. Their
    // Starts wait for the next RunPendingStarts.
    scene->_loaded = true;
    EndDeferred();
    if (!ok) {
        UnloadScene(scene);
        // A failed build is taken down again and an empty untitled scene added. It becomes active
        // only if the unload found no other scene to make active.
        _scenes.push_back(std::make_unique<Scene>("", "", -1, _nextSceneId++));
        _scenes.back()->_loaded = true;
        if (!_activeScene) _activeScene = _scenes.back().get();
        return false;
    }
    EachSystem([scene](EngineSystem& s) { s.OnSceneLoaded(*scene); });
    SceneLoaded.Invoke(*scene);
    return true;
}

void Runtime::UnloadScene(Scene* scene) {
    // Systems are told while the scene's objects still exist; SceneUnloaded follows when they are
    // gone but the scene itself is still alive. After the erase below, the pointer is no longer
    // valid.
    EachSystem([scene](EngineSystem& s) { s.OnSceneUnloading(*scene); });
    scene->_unloading = true;
    // A copy, since destroy hooks may change the scene's own list during the loop.
    auto roots = scene->_roots;
    for (GameObject* go : roots) DestroyGameObjectNow(go);
    scene->_roots.clear();
    SceneUnloaded.Invoke(*scene);
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
        if (it->get() == scene) {
            if (_activeScene == scene) _activeScene = nullptr;
            _scenes.erase(it);
            break;
        }
    }
    if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.front().get();
    CompactLists();
}

// ---------------------------------------------------------------- facades

void Destroy(Object* object, float delaySeconds) {
    Runtime::Current()->Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
    Runtime::Current()->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current()->DontDestroyOnLoad(object);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Runtime::Current()->Instantiate(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // Position and rotation are set in world space once the clone is finished. Unless an outer
    // deferral is open, its Awake and OnEnable have already run by then and saw the earlier
    // placement.
    GameObject* go = Runtime::Current()->Instantiate(original, parent, false);
    go->GetTransform()->SetPositionAndRotation(position, rotation);
    return go;
}

// Only queues the load: the present scene stays until the load is processed at the end of a frame.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime::Current()->LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Runtime::Current()->LoadSceneAsync(name, mode);
}
void SceneManager::ReloadActiveScene() {
    Runtime::Current()->ReloadActiveScene();
}
Scene* SceneManager::GetActiveScene() {
    return Runtime::Current()->ActiveScene();
}
std::string SceneManager::ActiveSceneName() {
    return Runtime::Current()->ActiveSceneName();
}

}  // namespace Engine
