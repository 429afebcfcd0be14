#pragma once

#include "Engine/Core/Math/Color.h"

// The pure colours of the coloured modes. Each eye behind red/green or red/blue glasses sees only one of them, so
// they stay fully saturated; a game that uses other values (a darker green, say) keeps those in its own code.
//
//   ArcadePaint::PaintTree(ball, mode);                 // mode.Second is one of these
//   sprite->SetColor(ArcadeColors::Red);
struct ArcadeColors {
    static constexpr Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
};
