#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeStartFlag.h"

#include "Engine/Core/StaticReset.h"

// Flags are statics (never destroyed before the reset list), so the reset may keep the address.
ArcadeStartFlag::ArcadeStartFlag() {
    Engine::StaticReset::Register([this] { _set = false; });
}
