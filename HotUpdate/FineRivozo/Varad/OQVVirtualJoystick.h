#pragma once

#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeVirtualJoystick.h"

// The craft game's joystick, which also tells the player manager whether a finger is on it.
class OQVVirtualJoystick : public ArcadeVirtualJoystick {
public:
    // A finger is on the joystick.
    static inline bool isTouching = false;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
};
