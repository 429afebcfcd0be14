/*
 * Turns presses and drags into a value, and the value into anchors for the fill and the handle. A
 * pointer position becomes a fraction of the click rect in UpdateDrag and then passes through
 * SetNormalizedValue and SetValue to Set, the one place that stores the value and raises the
 * event. OnPointerDown has to come before OnDrag, because it sets the grab offset that each drag
 * step subtracts.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <algorithm>

namespace Engine {
namespace {
// Resolved again on each call and null when the handle yields no object, so callers test the
// result before use.
RectTransform* RectOf(const Handle<GameObject>& h) {
    GameObject* go = h.Get();
    return go ? RectTransform::FromTransform(go->GetTransform()) : nullptr;
}
}  // namespace

RectTransform* Slider::FillRect() const {
    return RectOf(_fill);
}
RectTransform* Slider::HandleRect() const {
    return RectOf(_handle);
}

// Null detaches the fill: UpdateVisuals then skips it, and the old rect keeps the anchors it last
// had.
void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect ? rect->GetGameObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect ? rect->GetGameObject() : nullptr;
    UpdateVisuals();
}

int Slider::Axis() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

// std::clamp needs its low bound first, so the limits are sorted here and a range with _min above
// _max still works.
float Slider::ClampValue(float v) const {
    float c = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == _value) {
        // An unchanged value can still need new anchors: with value 5 in 0..10, raising the
        // minimum to 2 keeps 5 but moves the fraction from 0.5 to 0.375.
        UpdateVisuals();
        return;
    }
    _value = next;
    UpdateVisuals();
    // Raised last, so listeners find the value stored and the rects already moved.
    if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
    if (v == _min) return;
    _min = v;
    // Clamps the stored value again under the new limit. A value of 1 with the minimum raised to 3
    // becomes 3, and listeners are told.
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    if (v == _max) return;
    _max = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) return;
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(Slider::Direction direction) {
    if (direction == _direction) return;
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero below. A descending range needs no special case: 2.5
    // between 10 and 0 gives -7.5 / -10 = 0.75.
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(_min + (_max - _min) * std::clamp(v, 0.0f, 1.0f));
}

// On the slider's axis the fill stretches from its starting edge while the handle has both anchors
// at one point; on the other axis both span the full parent. At n = 0.25 a reversed fill covers
// 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        Vector2 min = Vector2::zero;
        Vector2 max = Vector2::one;
        if (Reversed()) {
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = HandleRect()) {
        Vector2 min = Vector2::zero;
        Vector2 max = Vector2::one;
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

// The handle moves with the value, so its parent is measured instead; otherwise each change would
// shift the scale that the pointer is read against.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = HandleRect()) {
        if (RectTransform* p = h->ParentRectTransform()) return p;
    }
    if (RectTransform* f = FillRect()) {
        if (RectTransform* p = f->ParentRectTransform()) return p;
    }
    return GetRectTransform();
}

void Slider::UpdateDrag(const PointerEventData& data, const Camera* camera) {
    RectTransform* clickRect = ClickRect();
    if (!clickRect) return;
    const Rect r = clickRect->Rect();
    const int axis = Axis();
    if (r.Size()[axis] <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, data.Position, camera, local)) return;
    const Vector2 p = local - _offset;
    // With a rect starting at -100, 200 wide, a local x of 50 and a grab offset of 10, t is (40 +
    // 100) / 200 = 0.7, or 0.3 when reversed. Positions beyond the ends clamp to 0 or 1.
    const float t = std::clamp((p[axis] - r.Position()[axis]) / r.Size()[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    // Cleared on each accepted press, so an offset from an earlier grab cannot shift a press
    // beside the handle.
    _offset = Vector2::zero;
    const Camera* cam = data.PressEventCamera();
    RectTransform* handle = HandleRect();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, data.Position, cam)) {
        // Grabbing the handle keeps it under the finger instead of jumping its centre there.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, data.Position, cam, local))
            _offset = local;
    } else {
        UpdateDrag(data, cam);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(data, data.PressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.UseDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range and places the rects without raising the event, as
    // enabling is not a user change.
    Set(_value, false);
}

void Slider::OnRectTransformDimensionsChange() {
    UpdateVisuals();
}

// The references go through the map so that a copy drives its own fill and handle, not those of
// the slider it was copied from.
void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _fill = map.Remap(_fill);
    _handle = map.Remap(_handle);
}

}  // namespace Engine
