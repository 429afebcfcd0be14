/*
 * Keeps each node's local position, rotation and scale as the source of truth and derives world
 * values through the parent chain. Setters write local values and mark the subtree dirty; the next
 * matrix read rebuilds the cached world matrix, parents first. World-space setters convert to
 * local values through the parent, then use the local setters. Re-parenting also keeps child lists
 * and scene root lists in step, and notifies only once links and pose are final.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace Engine {

// Beyond the Component part, only the local pose is copied; parent and children are not, so the
// copy has to be linked into a hierarchy separately.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform::~Transform() = default;

// One counter serves all transforms, so a later change anywhere gets a higher stamp than an
// earlier one.
uint64_t Transform::NextPoseStamp() {
    static uint64_t s_stamps = 0;
    return ++s_stamps;
}

void Transform::MarkDirty() {
    _hasChanged = true;
    // Below a node that was dirty already, every node got a new stamp when it became dirty, and none was read since
    // (a read cleans the parents first).
    _poseStamp = NextPoseStamp();
    if (_dirty) {
        // A dirty node's subtree is dirty already: a child only gets clean by cleaning its parent first.
        OnTransformChanged();
        return;
    }
    _dirty = true;
    // The flag is set before this call, so a handler that reads the matrix gets it rebuilt from
    // the new values.
    OnTransformChanged();
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const {
    return _localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& e) {
    SetLocalRotation(Quaternion::Euler(e));
}

// Cleaning recurses to the parent first, which keeps the rule MarkDirty relies on: a clean node
// has clean ancestors. With no rotation or scaling, a parent at x = 10 and a local x of 1 give a
// world x of 11. The returned reference is to the cache, so its contents change with later
// rebuilds.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

// The inverse is computed on every call, not cached; loops over many points do better to hold on
// to the result.
Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const {
    // A root's local position is its world position, so no matrix needs rebuilding.
    if (!_parent) return _localPosition;
    return LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero);
}

void Transform::SetPosition(const Vector3& p) {
    // Goes through the parent's full inverse matrix, scale included: under an unrotated parent at
    // x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Quaternion::Euler(e));
}

// Multiplies scales per axis and ignores rotation, so under a rotated, unevenly scaled parent the
// result only approximates what the matrix does.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

// The position conversion depends only on the parent, so the rotation set first does not disturb
// it. Each setter marks the node dirty, so OnTransformChanged runs twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::right;
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3::up;
}
Vector3 Transform::Forward() const {
    return Rotation() * Vector3::forward;
}

void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3::up));
}
void Transform::SetUp(const Vector3& up) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, up));
}
void Transform::SetRight(const Vector3& right) {
    SetRotation(Quaternion::FromToRotation(Vector3::right, right));
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        // TransformDirection applies rotation but no scale, so delta is a world-unit distance
        // along the node's own axes.
        SetPosition(Position() + TransformDirection(delta));
    } else {
        SetPosition(Position() + delta);
    }
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; the world-space branch
        // multiplies on the left to turn about the world's.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: half a turn about the up axis through the origin takes (1,
    // 0, 0) to (-1, 0, 0). The node's own orientation then turns by the same rotation.
    Vector3 pos = point + q * (Position() - point);
    SetRotation(q * Rotation());
    SetPosition(pos);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, so the current rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return WorldToLocalMatrix().MultiplyVector(v);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Walks one name per level: "Body/Arm" takes the first child named Body, then looks for Arm among
// its children. There is no backtracking, so a second Body is never searched. An empty path gives
// null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->_children) {
            if (c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

// A node counts as its own child here, which lets SetParent reject both itself and its descendants
// with one test. Null gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == parent) return true;
    }
    return false;
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    GameObject* go = GetGameObject();
    // A cycle would make every walk up the parents endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot parent '" + go->Name() + "' under itself or one of its children");
        return;
    }
    // The world pose has to be read while the old parent is still linked.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    Scene* previousScene = go->GetScene();
    Transform* oldParent = _parent;

    if (oldParent) {
        oldParent->RemoveChild(this);
    } else if (go->_scene) {
        // Only a root is listed in its scene and holds a scene pointer; a parented node is reached
        // through its parent's list.
        auto& roots = go->_scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
        go->_scene = nullptr;
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        // A node that becomes a root stays in the scene it was in, and falls back to the runtime's
        // target scene if it had none.
        Scene* scene = previousScene ? previousScene : Runtime::Current()->TargetScene();
        go->_scene = scene;
        if (scene) scene->_roots.push_back(go);
    }
    // Until MarkDirty runs below, the stale matrix passes for current, so nothing in between may
    // read this node's matrix.
    _dirty = false;  // force MarkDirty to walk the subtree
    if (worldPositionStays) {
        Quaternion parentRot = parent ? parent->Rotation() : Quaternion::identity;
        // Fields are written directly, not through the setters, so the whole move marks the
        // subtree and notifies once.
        _localRotation = (Quaternion::Inverse(parentRot) * worldRot).Normalized();
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        Vector3 ps = parent ? parent->LossyScale() : Vector3::one;
        // World scale 6 under a parent scale of 2 gives 3; under 0 no local value could restore
        // it, so 6 is kept.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _localScale = Vector3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    MarkDirty();
    if (oldParent) oldParent->OnChildrenChanged();
    if (parent) parent->OnChildrenChanged();
    OnParentChanged();
    if (go->_runtime) go->_runtime->OnParentChanged(go, previousScene);
}

// Roots are numbered by their place in the scene's root list; a root without a scene reports 0.
int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    GameObject* go = GetGameObject();
    if (go->_scene) {
        auto& roots = go->_scene->_roots;
        auto it = std::find(roots.begin(), roots.end(), go);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& vec, auto* item) {
        auto it = std::find(vec.begin(), vec.end(), item);
        if (it == vec.end()) return;
        vec.erase(it);
        // Clamped after the removal, so the upper bound is the last place: in A, B, C, moving A to
        // 5 clamps to 2 and gives B, C, A.
        int clamped = std::clamp(index, 0, static_cast<int>(vec.size()));
        vec.insert(vec.begin() + clamped, item);
    };
    if (_parent) {
        move(_parent->_children, this);
        _parent->OnChildrenChanged();
    } else if (GetGameObject()->_scene) {
        move(GetGameObject()->_scene->_roots, GetGameObject());
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // Larger than any realistic sibling count, so the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // Iterates over a copy because each SetParent call erases the child from _children.
    auto children = _children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace Engine
