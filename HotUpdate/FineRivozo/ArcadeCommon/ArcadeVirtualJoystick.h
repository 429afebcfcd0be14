#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {
class Image;
class PointerEventData;
}  // namespace Engine

// An on-screen joystick, on its background image: where the finger is on the background, as a direction of at most
// length 1 from the background's centre; the knob shows it at a third of the background's size; release centres it.
// The background's pivot sits at a corner (x and y each 0 or 1), so the local point runs over 0..size or -size..0 on
// each axis.
class ArcadeVirtualJoystick : public Engine::Component,
                              public Engine::IPointerDownHandler,
                              public Engine::IDragHandler,
                              public Engine::IPointerUpHandler {
public:
    // Scene data.
    Engine::Handle<Engine::Image> BackgroundImg, JoystickImg;

    Engine::Vector2 InputVector() const { return _input; }
    void SetInputVector(Engine::Vector2 input) { _input = input; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

private:
    Engine::Vector2 _input;
};
