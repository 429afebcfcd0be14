#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Matrix4x4.h"
#include "Engine/Render/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of everything drawn in the world. It holds the material, the 2D sorting keys and the visibility state
// that RenderSystem keeps up to date. Enabled renderers on active objects are registered from OnEnable to
// OnDisable; subclasses that override those hooks must call these.
class Renderer : public Component {
public:
    Renderer() = default;
    // A copy draws with the original's current material (an instance included) as its shared material and
    // starts invisible.
    Renderer(const Renderer& other);

    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    // An unknown name logs a warning and keeps the current layer; add layers with SortingLayer::Add first.
    void SetSortingLayerName(std::string_view name);
    // The layer's place in the draw order (SortingLayer::GetLayerValueFromID).
    int SortingLayerValue() const;
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Axis-aligned world box around what is drawn (scale and rotation of the object included).
    virtual Bounds WorldBounds() const = 0;
    // False while there is nothing to draw (no sprite, no mesh, a trail of fewer than two points): such a
    // renderer is never visible.
    virtual bool HasContent() const { return true; }
    // Seen by at least one camera at the last render.
    bool IsVisible() const { return _visible; }

    // The material the renderer draws with (after GetMaterial that is this object's own copy).
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This object's own material: the first call copies the shared one (or makes one of the default shader
    // when there is none), later calls return that same copy. The shared material is never changed.
    std::shared_ptr<Material> GetMaterial();
    // Makes `material` this object's own material (no copy).
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasInstancedMaterial() const { return _materialIsInstance; }

    Engine::ShadowCastingMode ShadowCastingMode = Engine::ShadowCastingMode::On;
    bool ReceiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    // Renderers between OnEnable and OnDisable (entries can be gone; check Alive()).
    static const std::vector<Handle<Renderer>>& Registered();
    // Moves on whenever Registered() may have changed, so a copy of it can be kept until then.
    static uint64_t RegisteredVersion();
    // The axis-aligned box around the eight corners of `local` carried through `m`.
    static Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);
    // Calls OnBecameVisible or OnBecameInvisible on every component of `go`. Hooks may add, disable or destroy
    // components; those added during the call are not called.
    static void NotifyVisibility(GameObject* go, bool visible);

protected:
    virtual const char* DefaultShaderName() const { return "Standard"; }

private:
    friend class RenderSystem;
    void SetVisible(bool visible);

    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    std::shared_ptr<Material> _material;
    bool _materialIsInstance = false;
    bool _visible = false;
};

}  // namespace Engine
