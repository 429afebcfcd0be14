#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class GameObject;
class RectTransform;

// A viewport onto a larger content rect (a child of the viewport) that a drag moves. Elastic content springs
// back inside the viewport after a drag, clamped content never leaves it, unrestricted content goes anywhere.
// With inertia the content keeps moving after release and slows by DecelerationRate per second; without it,
// it stops when the finger lifts. OnValueChanged (normalized position) fires in LateUpdate when the content or
// the bounds moved. Disabling the component stops it from taking drags (the content stays where it is).
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> OnValueChanged;

    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.0f;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The scroll rect's own rect unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // (0, 0) shows the content's lower-left corner, (1, 1) its upper-right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; }
    };

    void UpdateBounds();
    Box ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    void UpdatePrevData();

    Handle<GameObject> _content;
    Handle<GameObject> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStart;
    Box _viewBounds;
    Box _contentBounds;
    Box _prevViewBounds;
    Box _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrev = false;
};

}  // namespace Engine
