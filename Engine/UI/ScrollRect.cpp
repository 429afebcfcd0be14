/*
 * Moves a content rect inside a viewport by drag, wheel, inertia or normalized position. Each path
 * works on two boxes in the viewport's local space, refreshed by UpdateBounds, and asks
 * CalculateOffset how far a proposed move would leave the view uncovered. Drag handlers set the
 * position directly, while LateUpdate measures the drag's velocity, then coasts or springs back
 * once the drag has ended. LateUpdate also compares the result with the previous frame's snapshot
 * and raises OnValueChanged.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

namespace Engine {
namespace {
// Null when the handle yields no object or the object's transform is not a RectTransform, so
// callers check the result each time.
RectTransform* RectOf(const Handle<GameObject>& h) {
    GameObject* go = h.Get();
    return go ? RectTransform::FromTransform(go->GetTransform()) : nullptr;
}

// Maps an overshoot to the smaller distance actually shown, keeping its sign. The result
// approaches viewSize but never reaches it: 200 past the edge of a 110-wide view gives (1 - 1 / (1
// + 1)) * 110 = 55.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::Content() const {
    return RectOf(_content);
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content ? content->GetGameObject() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = RectOf(_viewport)) return v;
    return GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport ? viewport->GetGameObject() : nullptr;
}

ScrollRect::Box ScrollRect::ContentBoundsInView() const {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return {};
    const auto corners = content->GetWorldCorners();
    // The inverted infinite box lets the first corner set both min and max. Taking all corners
    // keeps the box right when the content is rotated or scaled relative to the view.
    Box b{Vector2::positiveInfinity, Vector2::negativeInfinity};
    for (const Vector3& w : corners) {
        const Vector3 l = view->InverseTransformPoint(w);
        b.min = Vector2::Min(b.min, {l.x, l.y});
        b.max = Vector2::Max(b.max, {l.x, l.y});
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (!view) return;
    const Rect vr = view->Rect();
    _viewBounds = {vr.Min(), vr.Max()};
    if (!content) {
        _contentBounds = {};
        return;
    }
    _contentBounds = ContentBoundsInView();
    // Content smaller than the view cannot move: treat it as view-sized, placed by its pivot.
    Vector2 size = _contentBounds.Size();
    // Grows the box to the view's size while keeping the content's pivot side in place. With a
    // view of 0..100, content at 0..60 and pivot.x 0, excess is 40 and the centre goes from 30 to
    // 50, giving 0..100.
    Vector2 center = (_contentBounds.min + _contentBounds.max) * 0.5f;
    const Vector2 pivot = content->Pivot();
    const Vector2 excess = _viewBounds.Size() - size;
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = _viewBounds.Size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = _viewBounds.Size().y;
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (Movement == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.min;
    Vector2 max = _contentBounds.max;
    if (Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = _viewBounds.max.x - max.x;
        const float minOffset = _viewBounds.min.x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = _viewBounds.max.y - max.y;
        const float minOffset = _viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller computed for it.
    if (!Horizontal) position.x = current.x;
    if (!Vertical) position.y = current.y;
    if (position.x == current.x && position.y == current.y) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    // A press stops content that is still coasting, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActive() || !Content()) return;
    UpdateBounds();
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.PressPosition,
                                                                  data.PressEventCamera(), local)) {
        // _dragging stays unset, so OnDrag ignores the gesture.
        return;
    }
    _pointerStartLocal = local;
    _contentStart = Content()->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.Button != PointerButton::Left || !IsActive() || !Content()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.Position, data.PressEventCamera(),
                                                                  local)) {
        return;
    }
    UpdateBounds();
    // Computed from the start of the drag rather than from the last event, so neither rounding nor
    // the rubber band's shortening accumulates.
    Vector2 position = _contentStart + (local - _pointerStartLocal);
    // CalculateOffset expects a move relative to where the content is now, because _contentBounds
    // was just measured there.
    const Vector2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    position += offset;
    if (Movement == MovementType::Elastic) {
        // The offset has already pulled the position back to the edge; subtracting the damped
        // offset lets it out again by the smaller distance. An offset of -200 in a 110-wide view
        // ends 55 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    _dragging = false;
    // With inertia the velocity gathered in LateUpdate is kept and carries the content on after
    // release.
    if (!Inertia) _velocity = {};
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive() || !Content()) return;
    UpdateBounds();
    Vector2 delta = data.ScrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel can also
    // scroll a vertical list.
    if (Vertical && !Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (Horizontal && !Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = Content()->AnchoredPosition() + delta * ScrollSensitivity;
    // Only clamped content is corrected here; elastic content may overshoot and is pulled back by
    // LateUpdate.
    if (Movement == MovementType::Clamped) position += CalculateOffset(position - Content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!_dragging && dt > 0.0f && (offset != Vector2::zero || _velocity != Vector2::zero)) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Decided per axis: one can spring back to its edge while the other coasts.
            if (Movement == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, Elasticity,
                                                   Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (Inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is about 135 after one second. Speeds below 1 snap to zero, as the
                // decay alone would go on far longer.
                _velocity[axis] *= std::pow(DecelerationRate, dt);
                if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (Movement == MovementType::Clamped) {
            UpdateBounds();
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Must come before UpdatePrevData, which overwrites the position the velocity is measured
    // from. Blending by dt * 10 (0.2 at dt = 0.02) evens out jumps between frames.
    if (_dragging && Inertia && dt > 0.0f) {
        const Vector2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        content->AnchoredPosition() != _prevPosition) {
        UpdatePrevData();
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = Content();
    _prevPosition = content ? content->AnchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    // Refreshes the cached boxes, so the answer is current even between two LateUpdate calls.
    const_cast<ScrollRect*>(this)->UpdateBounds();
    const float cs = _contentBounds.Size().x;
    const float vs = _viewBounds.Size().x;
    // Nothing is hidden, so there is no range to divide by; the answer is one of the two ends.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    return (_viewBounds.min.x - _contentBounds.min.x) / (cs - vs);
}

float ScrollRect::VerticalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    const float cs = _contentBounds.Size().y;
    const float vs = _viewBounds.Size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_viewBounds.min.y - _contentBounds.min.y) / (cs - vs);
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// Places the content's lower edge so that the share value of the hidden length lies before the
// view. With a view of 0..100, content at -50..250 and value 0.5, hidden is 200, targetMin is -100
// and the content moves by -50. The value is not clamped, and the Horizontal and Vertical flags
// are not consulted.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = Content();
    if (!content) return;
    UpdateBounds();
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    const float targetMin = _viewBounds.min[axis] - value * hidden;
    Vector2 ap = content->AnchoredPosition();
    const float next = ap[axis] + targetMin - _contentBounds.min[axis];
    if (std::fabs(ap[axis] - next) > 0.01f) {
        ap[axis] = next;
        content->SetAnchoredPosition(ap);
        // Otherwise leftover inertia would carry the content away from the requested position.
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnEnable() {
    UpdateBounds();
}

void ScrollRect::OnDisable() {
    // Ends the drag and drops its velocity, so neither resumes when the component is enabled
    // again.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::OnCloned(const CloneMap& map) {
    _content = map.Remap(_content);
    _viewport = map.Remap(_viewport);
}

}  // namespace Engine
