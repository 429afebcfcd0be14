/*
 * Raises a static flag before the base class handles a press and lowers it after the base has
 * handled the release, so it covers both.
 */
#include "HotUpdate/FineRivozo/Varad/OQVVirtualJoystick.h"

#include "Engine/Core/StaticReset.h"

namespace {

const Engine::StaticResetEntry kReset([] { OQVVirtualJoystick::isTouching = false; });

}  // namespace

void OQVVirtualJoystick::OnPointerDown(Engine::PointerEventData& data) {
    isTouching = true;
    ArcadeVirtualJoystick::OnPointerDown(data);
}

void OQVVirtualJoystick::OnPointerUp(Engine::PointerEventData& data) {
    ArcadeVirtualJoystick::OnPointerUp(data);
    isTouching = false;
}
