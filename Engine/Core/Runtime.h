#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainLoop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A subsystem that takes part in the frame (physics, UI events, audio, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(double /*dtSeconds*/) {}  // after the FixedUpdate hooks of each fixed step
    virtual void UIEvents() {}
    // After everything the frame's updates asked for (destroys, a scene load), before anything is drawn: audio.
    virtual void PostUpdate() {}
    virtual void Render() {}
    virtual void OnSceneUnloading(Scene&) {}
    virtual void OnSceneLoaded(Scene&) {}
};

// One engine instance: objects, scenes, clock, scheduler, input and the frame function. The current runtime is
// what the static facades (Time, Input, SceneManager, GameObject::Create...) talk to.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // One frame of `dtSeconds` real time. Phases, in order:
    //  1 latch input; 2 pending Starts; 3 fixed steps (FixedUpdate, then systems' FixedStep, then routines
    //  waiting for a fixed step); 4 UI events; 5 Update; 6 main-loop queue, delayed calls, routines;
    //  7 LateUpdate; 8 deferred destroys; 9 a pending scene load; 10 post-update (audio); 11 render.
    void Step(double dtSeconds);
    void RunFrames(int frames, double dtSeconds = -1);
    void RunFor(double seconds, double dtSeconds = -1);
    // Steps until `done` holds (checked before each frame); false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double dtSeconds = -1);
    double DefaultFrameSeconds() const { return _defaultFrameSeconds; }
    void SetDefaultFrameSeconds(double s) { _defaultFrameSeconds = s; }

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Scheduler& GetScheduler() { return *_scheduler; }
    InputState& GetInput() { return _input; }
    MainLoop& GetMainLoop() { return _mainLoop; }

    // Engine systems. The runtime owns one of each type added this way: AddSystem<T>(args) makes it (or returns the
    // one it has), System<T>() finds it, RemoveSystem<T>() ends it; otherwise it ends with the runtime, after every
    // object has gone. A module's Current() installs its system on first use through the same call. Systems take
    // part in the frame in the order they were added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* System() const;
    template <class T>
    void RemoveSystem();
    // A system owned elsewhere, taking part in the frame from AddSystem to RemoveSystem: a component that is a system
    // while it is enabled (the event system), a renderer several runtimes share (the window bench).
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Objects.
    GameObject* CreateGameObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
    void DontDestroyOnLoad(GameObject* object);
    // Every live object in creation order (entries may be null between compactions).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Scenes.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void ReloadActiveScene();
    Scene* ActiveScene() const { return _activeScene; }
    std::string ActiveSceneName() const;
    bool SetActiveScene(Scene* scene);
    Scene* PersistentScene() const { return _persistent.get(); }
    std::vector<Scene*> LoadedScenes() const;
    // The scene new objects go to: the one being built, else the active one.
    Scene* TargetScene() const;
    // Loads right away, outside the frame (start-up and test set-up); false when the name is not registered.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single,
                      std::shared_ptr<const IAssetSource> assets = nullptr);
    // The asset source the next load (by name) builds from; the scene switcher sets it before loading.
    void SetNextSceneAssets(std::shared_ptr<const IAssetSource> assets) { _nextAssets = std::move(assets); }

    Event<Scene&> SceneLoaded;
    Event<Scene&> SceneUnloaded;

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Internal (GameObject, Component, Transform).
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go);
    void SetComponentEnabled(Component* c, bool enabled);
    void OnParentChanged(GameObject* go, Scene* previousScene);

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<const IAssetSource> assets;
        int64_t requestedFrame;
    };

    void RunPendingStarts();
    void RunHooks(Component::HookList list);
    template <Component::HookList List>
    void RunHooksOf();
    void ProcessDestroys();
    void ProcessSceneLoad();
    bool PerformLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<const IAssetSource> assets);
    void UnloadScene(Scene* scene);

    void Activate(Component* c);
    void Deactivate(Component* c, bool stopRoutines);
    void RefreshActive(GameObject* go, bool parentActive);
    void BeginDeferred();
    void EndDeferred();
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RemoveFromLists(Component* c);
    void RefreshRunnable(Component* c);
    void CompactLists();
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);

    Clock _clock;
    std::unique_ptr<Scheduler> _scheduler;
    InputState _input;
    MainLoop _mainLoop;
    std::vector<EngineSystem*> _systems;
    struct OwnedSystem {
        const void* type;
        std::unique_ptr<EngineSystem> system;
    };
    std::vector<OwnedSystem> _ownedSystems;
    // Systems removed during a walk of the list end after it.
    std::vector<std::unique_ptr<EngineSystem>> _endedSystems;
    template <class T>
    static const void* SystemType() {
        // One object per type: its address is the key.
        static char tag;
        return &tag;
    }
    EngineSystem* FindSystem(const void* type) const;
    EngineSystem& OwnSystem(const void* type, std::unique_ptr<EngineSystem> system);
    void EndSystem(const void* type);
    // Systems may be added or removed by what a system calls (a first sound installs the audio system): while the
    // list is walked, removal leaves a hole that is swept afterwards and additions join the same walk.
    int _walkingSystems = 0;
    template <class F>
    void EachSystem(F&& f);
    double _defaultFrameSeconds = 0.02;

    std::vector<std::unique_ptr<GameObject>> _objects;
    size_t _liveObjects = 0;
    // Update, FixedUpdate, LateUpdate in creation order; null = removed. `runnable` mirrors "enabled, active
    // and started" so a pass reads one dense array and touches only the components it calls.
    struct ListEntry {
        Component* c;
        bool runnable;
    };
    std::vector<ListEntry> _lists[Component::kHookLists];
    bool _listsDirty = false;
    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Handle<Object>> _pendingDestroys;
    struct DelayedDestroy {
        Handle<Object> object;
        int64_t dueUs;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    int _deferDepth = 0;
    std::vector<Handle<Component>> _deferred;
    // The children each level of an active-state walk goes through, as they were when it reached them (hooks may
    // reparent them), on one stack the nested levels share so that showing or hiding a tree does not allocate.
    std::vector<Transform*> _activeWalk;

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    Scene* _buildingScene = nullptr;
    uint64_t _nextSceneId = 1;
    std::vector<PendingLoad> _pendingLoads;
    std::shared_ptr<const IAssetSource> _nextAssets;
    bool _quitRequested = false;
    Runtime* _previous = nullptr;
};

// Facades over the current runtime, named the way game code expects them.
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    GameObject* clone = Instantiate(*component.GetGameObject(), parent, worldPositionStays);
    // The copy of `component` sits at the same index of the copied object's components.
    const auto& src = component.GetGameObject()->Components();
    for (size_t i = 0; i < src.size(); ++i) {
        if (src[i].get() == &component) return static_cast<T*>(clone->Components()[i].get());
    }
    return nullptr;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current()->FindObjectsOfType<T>(includeInactive);
}

class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void ReloadActiveScene();
    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
};

template <class T, class... Args>
T& Runtime::AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<EngineSystem, T>, "an engine system derives from EngineSystem");
    if (EngineSystem* found = FindSystem(SystemType<T>())) return static_cast<T&>(*found);
    return static_cast<T&>(OwnSystem(SystemType<T>(), std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Runtime::System() const {
    return static_cast<T*>(FindSystem(SystemType<T>()));
}

template <class T>
void Runtime::RemoveSystem() {
    EndSystem(SystemType<T>());
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (auto& go : _objects) {
        if (!go || go->_destroyed || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) {
            if (includeInactive || c->Enabled()) return c;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : _objects) {
        if (!go || go->_destroyed || (!includeInactive && !go->ActiveInHierarchy())) continue;
        for (T* c : go->GetComponents<T>()) {
            if (includeInactive || c->Enabled()) out.push_back(c);
        }
    }
    return out;
}

}  // namespace Engine
