#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Camera;
class GameObject;
class RectTransform;

// A value between MinValue and MaxValue (whole numbers when asked), set by pressing or dragging in the handle's
// area (the handle's parent rect; else the fill's parent; else the slider's own rect). The fill rect's anchors and
// the handle's anchors follow the value. OnValueChanged fires only when the value really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    void SetMinValue(float v);
    float MaxValue() const { return _max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Slider::Direction GetDirection() const { return _direction; }
    void SetDirection(Slider::Direction direction);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data, const Camera* camera);
    RectTransform* ClickRect() const;
    int Axis() const;
    bool Reversed() const;

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Slider::Direction _direction = Slider::Direction::LeftToRight;
    // Rect references go through the objects: Instantiate may replace a copied object's transform.
    Handle<GameObject> _fill;
    Handle<GameObject> _handle;
    Vector2 _offset;
};

}  // namespace Engine
