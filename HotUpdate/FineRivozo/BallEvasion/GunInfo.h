#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "HotUpdate/FineRivozo/BallEvasion/BaseGunInfo.h"

namespace Corvath {

// One placed wall. A wall pair is two of these (first wall, second wall).
struct GunInfo {
    // Orientation of the pair: left pairs run up and to the right, the others up and to the left.
    bool isLeft = true;
    // The pair's spacing measure: |(first centre - second centre) . (1, 1) normalised|.
    float parallelOffset = 0.0f;
    // The wall's centre.
    Engine::Vector2 position;
    BaseGunInfo baseGunInfo;
};

}  // namespace Corvath
