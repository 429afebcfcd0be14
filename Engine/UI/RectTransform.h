#pragma once

#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Transform.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class UIBehaviour;

// A transform that places its object as a rectangle inside the parent's rectangle. The anchors (normalised
// points of the parent rect) and the size delta give the size; the anchored position is the pivot's offset from
// the anchor reference point (the anchors lerped by the pivot). The local position follows whenever anchors,
// size, pivot or the parent rect change; moving the local position directly (tweens, SetPosition) moves the
// anchored position with it. A root rect (a canvas) has an empty parent rect: its size is its size delta and its
// local position its anchored position.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    // The anchored position with the local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Anchors (0,0)-(1,1), zero offsets: fills the parent.
    void Stretch();

    // The rectangle in local space, relative to the pivot.
    Engine::Rect Rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Sets the size along one axis, keeping the anchors (the size delta absorbs the anchored part).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    RectTransform* ParentRectTransform() const { return FromTransform(Parent()); }
    // `t` as a rect transform, or null; cheaper than dynamic_cast (the class is final, so an exact type test).
    static RectTransform* FromTransform(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    // The UI components of this object, cached until its component list changes.
    const std::vector<UIBehaviour*>& Behaviours() const;
    // Recomputes this rect and its children from the parent rect now.
    void ForceUpdateRectTransforms();

    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    void Initialize();
    // Recomputes the local position and size; `dimensionsChanged` forces the children to follow.
    void Refresh(bool dimensionsChanged);
    Engine::Rect ParentRect() const;
    Vector2 AnchorReference(const Engine::Rect& parentRect) const;
    void NotifyDimensionsChanged();
    void AfterEdit(bool dimensionsChanged);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _size{100.0f, 100.0f};
    Vector3 _appliedLocal{};  // the local position this rect last wrote, to tell outside moves apart
    bool _initialized = false;
    bool _copied = false;  // a copy keeps its anchored position; a fresh rect keeps the pose it was given
    bool _applying = false;
    mutable std::vector<UIBehaviour*> _behaviours;
    mutable uint64_t _behavioursEpoch = 0;  // UiRegistry::ComponentEpoch() when _behaviours was taken
};

}  // namespace Engine
