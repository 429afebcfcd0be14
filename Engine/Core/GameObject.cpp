/*
 * Keeps an object's component list and transform pointer in step, and answers name, path and tag
 * searches over the current runtime's object table. The transform sits in slot 0 of the list from
 * construction on, and other components are appended behind it. Attaching and activity changes are
 * recorded on the object first and then reported to its runtime, if it has one. Searches walk the
 * table in order and return active objects only.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
    _name = std::move(name);
    _transform = transform.get();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    // The transform does not pass through Attach, so its owner, awoken flag and cloner are set by
    // hand and AttachCount does not include it.
    _transform->_cloner = &detail::CloneComponent<Transform>;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current()->CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    // Setting the same value again must not reach the runtime as a change.
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_runtime && !_destroyed) _runtime->OnActiveChanged(this);
}

Scene* GameObject::GetScene() const {
    // Only roots carry the scene pointer, so climb to the topmost parent before reading it.
    const GameObject* root = this;
    while (root->_transform->Parent()) root = root->_transform->Parent()->GetGameObject();
    return root->_scene;
}

namespace {
uint64_t g_attachCount = 0;
}  // namespace

uint64_t GameObject::AttachCount() {
    return g_attachCount;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t phases, Component::Cloner cloner) {
    ++g_attachCount;
    Component* raw = c.get();
    raw->_gameObject = this;
    raw->_phases = phases;
    raw->_cloner = cloner;
    _components.push_back(std::move(c));
    // Reported last, so the runtime sees the component with its owner, phases and cloner set and
    // already in the list.
    if (_runtime) _runtime->OnComponentAttached(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, bool keepOldPose) {
    Transform* old = _transform;
    t->_gameObject = this;
    t->_awoken = true;
    // A cloner set by the caller, as CreateWith does for its derived type, is kept; this one would
    // copy only the Transform part.
    if (!t->_cloner) t->_cloner = &detail::CloneComponent<Transform>;
    if (keepOldPose) {
        t->_localPosition = old->_localPosition;
        t->_localRotation = old->_localRotation;
        t->_localScale = old->_localScale;
    }
    t->_parent = old->_parent;
    t->_children = std::move(old->_children);
    for (Transform* child : t->_children) child->_parent = t.get();
    if (t->_parent) {
        auto& siblings = t->_parent->_children;
        // Swapping the pointer in place keeps this object's position among its siblings.
        std::replace(siblings.begin(), siblings.end(), old, t.get());
    }
    _transform = t.get();
    // This destroys the old transform, so its pose, parent and children must have been taken over
    // before; `old` dangles from here on.
    _components[0] = std::move(t);
    _transform->MarkDirty();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    bool rootOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    // "/Menu" has no slash left once the leading one is stripped, but it still takes the path
    // branch below, because only roots may match.
    if (slash == std::string_view::npos && !rootOnly) {
        for (auto& go : rt->Objects()) {
            if (go && !go->_destroyed && go->ActiveInHierarchy() && go->Name() == nameOrPath) return go.get();
        }
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (auto& go : rt->Objects()) {
        if (!go || go->_destroyed || go->_transform->Parent() || go->Name() != first) continue;
        GameObject* found = go.get();
        // For "Canvas/Panel/Button" `first` is "Canvas" and `rest` is "Panel/Button". If the rest
        // is not found under one root, the loop goes on to the next root of the same name.
        if (!rest.empty()) {
            Transform* t = go->_transform->Find(rest);
            found = t ? t->GetGameObject() : nullptr;
        }
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : Runtime::Current()->Objects()) {
        if (go && !go->_destroyed && go->ActiveInHierarchy() && go->_tag == tag) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : Runtime::Current()->Objects()) {
        if (go && !go->_destroyed && go->ActiveInHierarchy() && go->_tag == tag) out.push_back(go.get());
    }
    return out;
}

}  // namespace Engine
