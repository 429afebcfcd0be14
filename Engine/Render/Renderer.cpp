/*
 * Registers enabled renderers in a shared list, holds each one's material and sorting layer, and
 * passes visibility changes on to its object. OnEnable and OnDisable add and remove the renderer.
 * SetVisible acts only on a change and hands over to NotifyVisibility, which calls the hooks on
 * the object's components.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/EnabledList.h"
#include "Engine/Render/SortingLayer.h"

#include <boost/container/small_vector.hpp>

namespace Engine {

// _materialIsInstance is left false, so GetMaterial() on the copy clones first and the two
// renderers stop sharing a material before either caller edits it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      ShadowCastingMode(other.ShadowCastingMode),
      ReceiveShadows(other.ReceiveShadows),
      _sortingLayerId(other._sortingLayerId),
      _sortingOrder(other._sortingOrder),
      _material(other._material) {}

void Renderer::SetSortingLayerID(int id) {
    // Checked before storing, since an unknown id would make SortingLayerValue() return -1, a
    // place below the first layer's 0.
    if (!SortingLayer::IsValid(id)) {
        Log::Warning("sorting layer id " + std::to_string(id) + " is unknown; '" + Name() + "' keeps its layer");
        return;
    }
    _sortingLayerId = id;
}

std::string Renderer::SortingLayerName() const {
    return SortingLayer::IDToName(_sortingLayerId);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Warning("sorting layer '" + std::string(name) + "' is unknown; '" + Name() + "' keeps its layer");
        return;
    }
    _sortingLayerId = id;
}

int Renderer::SortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(_sortingLayerId);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _materialIsInstance = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!_materialIsInstance) {
        if (_material) {
            _material = _material->Clone();
            _material->Name += " (Instance)";
        } else {
            _material = Material::Create(DefaultShaderName());
        }
        _materialIsInstance = true;
    }
    return _material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Null leaves the flag false, so the next GetMaterial() builds a default material instead of
    // returning null.
    _materialIsInstance = _material != nullptr;
}

void Renderer::OnEnable() {
    EnabledList<Renderer>::Of().Add(this);
}

void Renderer::OnDisable() {
    EnabledList<Renderer>::Of().Remove(this);
    // A renderer that stops drawing is no longer seen; its object hears it now, while it still exists.
    if (_visible) SetVisible(false);
}

const std::vector<Handle<Renderer>>& Renderer::Registered() {
    return EnabledList<Renderer>::Of().Items();
}

uint64_t Renderer::RegisteredVersion() {
    return EnabledList<Renderer>::Of().Version();
}

Bounds Renderer::TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = local.center;
    const Vector3 e = local.extents;
    Vector3 lo = Vector3::positiveInfinity;
    Vector3 hi = Vector3::negativeInfinity;
    // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives +x, -y, +z.
    // All eight corners are needed because a rotation can make any of them the extreme: extents
    // (1, 2, 0) turned 90 degrees about z become (2, 1, 0).
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        Vector3 p = m.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void Renderer::SetVisible(bool visible) {
    if (_visible == visible) return;
    // Stored before the hooks run, so they read the new state and a nested call with the same
    // value returns at once. Nothing touches this renderer after the notification, because a hook
    // may have destroyed it.
    _visible = visible;
    NotifyVisibility(GetGameObject(), visible);
}

void Renderer::NotifyVisibility(GameObject* go, bool visible) {
    if (!go) return;
    // Handles, because a hook may destroy or add components while we walk the list. Held inline (objects have a
    // few components) so the visibility changes of a moving scene allocate nothing; a hook that changes another
    // renderer's visibility comes back here with a list of its own.
    boost::container::small_vector<Handle<Component>, 16> targets;
    for (const auto& c : go->Components()) targets.emplace_back(c.get());
    for (const Handle<Component>& h : targets) {
        // Null once an earlier hook in this same loop has destroyed the component.
        Component* c = h.Get();
        if (!c) continue;
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

}  // namespace Engine
