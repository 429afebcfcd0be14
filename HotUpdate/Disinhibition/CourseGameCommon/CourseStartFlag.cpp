#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"

#include "Engine/Core/StaticReset.h"

// Flags are statics (never destroyed before the reset list), so the reset may keep the address.
CourseStartFlag::CourseStartFlag(bool startValue) : _set(startValue) {
    Engine::StaticReset::Register([this, startValue] { _set = startValue; });
}
