/*
 * Press and drag share one path that turns the screen point into a vector and moves the knob;
 * release zeroes both. The vector is kept between events, so a finger held still goes on steering.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeVirtualJoystick.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace {

Engine::RectTransform* RectOf(const Engine::Handle<Engine::Image>& image) {
    return image.Alive() ? image->GetGameObject()->GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

void ArcadeVirtualJoystick::OnPointerDown(Engine::PointerEventData& data) {
    // The qualified call runs this class's OnDrag even if a derived class overrides it.
    ArcadeVirtualJoystick::OnDrag(data);
}

void ArcadeVirtualJoystick::OnDrag(Engine::PointerEventData& data) {
    const Engine::RectTransform* background = RectOf(BackgroundImg);
    if (!background) return;
    Engine::Vector2 p;
    // When the point cannot be converted, the previous input and knob position stay.
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(background, data.Position,
                                                                          data.PressEventCamera(), p)) {
        return;
    }
    const Engine::Rect rect = background->Rect();
    const Engine::Vector2 pivot = background->Pivot();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Maps each axis to -1..1 from the centre. With width 300, a point three quarters across has
    // p.x 225 for pivot 0 (1.5 - 1 = 0.5) and -75 for pivot 1 (-0.5 + 1 = 0.5).
    Engine::Vector2 input{2.0f * p.x / rect.width + (pivot.x == 1.0f ? 1.0f : -1.0f),
                          2.0f * p.y / rect.height + (pivot.y == 1.0f ? 1.0f : -1.0f)};
    // Only longer vectors are shortened: a corner (1, 1) becomes about (0.71, 0.71), while shorter
    // ones keep their strength.
    if (input.Magnitude() > 1.0f) input = input.Normalized();
    _input = input;
    if (Engine::RectTransform* knob = RectOf(JoystickImg)) {
        knob->SetAnchoredPosition({input.x * rect.width / 3.0f, input.y * rect.height / 3.0f});
    }
}

void ArcadeVirtualJoystick::OnPointerUp(Engine::PointerEventData&) {
    _input = {};
    if (Engine::RectTransform* knob = RectOf(JoystickImg)) knob->SetAnchoredPosition({});
}
