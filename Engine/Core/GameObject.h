#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Transform;
class Runtime;

// A node of a scene: name, tag, layer, active flag, a transform and its components. Created through
// GameObject::Create (into the scene being built or the active scene); owned by the runtime.
class GameObject final : public Object {
public:
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates the object with a transform of a derived type (e.g. a UI rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* GetTransform() const { return _transform; }
    Handle<GameObject> GetHandle() const { return Handle<GameObject>(this); }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // True from Destroy until the end of the frame, when the object goes.
    bool IsDestroyPending() const { return _destroyPending; }

    Scene* GetScene() const;

    // Hooks of T: override them as public members, so the runtime can see which phases T takes part in.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Components attached so far to any object: lets a cache of what components do notice additions.
    static uint64_t AttachCount();

    // By name among active objects, or by path ("Canvas/Panel/Button"; a leading "/" means a root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    GameObject(std::string name, std::unique_ptr<Transform> transform);

    Component* Attach(std::unique_ptr<Component> c, uint8_t phases, Component::Cloner cloner);
    void ReplaceTransform(std::unique_ptr<Transform> t, bool keepOldPose = true);
    // Hands each T of this object and its descendants, depth first, to `take` until it returns true (found).
    template <class T, class Take>
    bool VisitInChildren(bool includeInactive, Take& take) const;

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    Scene* _scene = nullptr;  // set on roots only
    size_t _tableIndex = 0;
    Runtime* _runtime = nullptr;
};

namespace detail {
template <class T>
constexpr uint8_t PhasesOf() {
    uint8_t p = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= Component::kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= Component::kPhaseFixed;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= Component::kPhaseLate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>) {
        p |= Component::kHearsStays;
    }
    return p;
}
template <class T>
Component* CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace Engine

#include "Engine/Core/Transform.h"

namespace Engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* go = Create(std::move(name), nullptr);
    auto t = std::make_unique<TTransform>();
    // Instantiate copies the transform through this, so a clone keeps the derived type.
    t->_cloner = &detail::CloneComponent<TTransform>;
    go->ReplaceTransform(std::move(t));
    if (parent) go->GetTransform()->SetParent(parent, false);
    return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        t->_cloner = &detail::CloneComponent<T>;
        T* raw = t.get();
        ReplaceTransform(std::move(t));
        return raw;
    } else {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        return static_cast<T*>(Attach(std::move(c), detail::PhasesOf<T>(), &detail::CloneComponent<T>));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T, class Take>
bool GameObject::VisitInChildren(bool includeInactive, Take& take) const {
    if (!includeInactive && !_activeInHierarchy) return false;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get()); t && take(t)) return true;
    }
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        if (_transform->GetChild(i)->GetGameObject()->VisitInChildren<T>(includeInactive, take)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Found directly: games ask for one often, and a list to take its first entry would cost an allocation each time.
    T* found = nullptr;
    auto first = [&found](T* t) {
        found = t;
        return true;
    };
    VisitInChildren<T>(includeInactive, first);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto all = [&out](T* t) {
        out.push_back(t);
        return false;
    };
    VisitInChildren<T>(includeInactive, all);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->Parent()) {
        if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace Engine
