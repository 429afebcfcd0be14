#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class CloneMap;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

// Base of every scene component. Hooks run on the main loop in the frame order of the runtime:
// Awake once when first active, OnEnable/OnDisable on each activation change, Start once before the first
// Update, then Update/FixedUpdate/LateUpdate (only the ones a class overrides are scheduled), OnDestroy last.
class Component : public Object {
public:
    Component() = default;
    // A copy (made by Instantiate) takes the enabled flag and the subclass's fields, never the identity.
    Component(const Component& other);
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    // A component is named after its object.
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return _awoken; }
    bool IsStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines end when they finish, are stopped, or when the owner's object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // Makes room for `count` routines made by `make` (a routine method of this component, say) to be alive at once
    // beside those alive now, on owners of their own, so that starting them later, a wave at a time, allocates
    // nothing. Set-up work: it allocates what the starts then find.
    void ReserveCoroutines(size_t count, const std::function<Routine()>& make);

    // Delayed calls in game time. Keyed by method so they can be cancelled and queried.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds);
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds);
    template <class T>
    void CancelInvoke(void (T::*method)());
    template <class T>
    bool IsInvoking(void (T::*method)()) const;
    void Invoke(const std::string& key, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;
    bool IsInvoking() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // After Instantiate copied a whole tree: retarget references that pointed into the original tree.
    virtual void OnCloned(const CloneMap&) {}

    // Contact, visibility and application callbacks (delivered by the physics, render and app layers).
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // kHearsStays: overrides a contact stay callback; the physics worlds skip stays nobody overrides.
    enum Phase : uint8_t { kPhaseUpdate = 1, kPhaseFixed = 2, kPhaseLate = 4, kHearsStays = 8 };
    bool HearsContactStays() const { return (_phases & kHearsStays) != 0; }
    // The runtime calls each of those hooks from a list of its own: a component is on list k when its phase bit
    // 1 << k is set.
    enum class HookList : uint8_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
    static constexpr int kHookLists = 3;

    template <class T>
    static std::string MethodKey(void (T::*method)()) {
        std::string key = typeid(T).name();
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        static const char* hex = "0123456789abcdef";
        key += ':';
        for (char b : bytes) {
            key += hex[(static_cast<unsigned char>(b) >> 4) & 15];
            key += hex[static_cast<unsigned char>(b) & 15];
        }
        return key;
    }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    bool _pendingStart = false;
    uint8_t _phases = 0;
    int32_t _listIndex[kHookLists] = {-1, -1, -1};
    using Cloner = Component* (*)(const Component&);
    Cloner _cloner = nullptr;
};

template <class T>
void Component::Invoke(void (T::*method)(), float delaySeconds) {
    T* self = static_cast<T*>(this);
    Invoke(MethodKey(method), delaySeconds, [self, method] { (self->*method)(); });
}

template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
    T* self = static_cast<T*>(this);
    InvokeRepeating(MethodKey(method), delaySeconds, repeatSeconds, [self, method] { (self->*method)(); });
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvoke(MethodKey(method));
}

template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvoking(MethodKey(method));
}

// Maps objects of an Instantiate source tree to their copies.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { _pairs.push_back({original, clone}); }
    Object* Find(const Object* original) const {
        for (auto& p : _pairs) {
            if (p.first == original) return p.second;
        }
        return nullptr;
    }
    // The copy of `original` when it lay inside the copied tree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        Object* c = Find(original);
        return c ? static_cast<T*>(c) : original;
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        return Handle<T>(Remap(original.Get()));
    }

private:
    std::vector<std::pair<const Object*, Object*>> _pairs;
};

}  // namespace Engine
