#pragma once

#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeVirtualJoystick.h"

// Big wolf's joystick: steers the pig, then aims the cannon.
class BigWolfVirtualJoystick : public ArcadeVirtualJoystick {};
