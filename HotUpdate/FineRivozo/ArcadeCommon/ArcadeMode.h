#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"

// What a scene name makes of a game: plain (every object keeps the colours of its own sprites and materials) or
// coloured, where moving objects are painted red or the mode's second colour (green or blue). Obtained from the
// game's ArcadeModeTable and handed to ArcadePaint, whose mode overloads do nothing in the plain mode:
//
//   _mode = kModes.PickActive();          // once when the manager is created, or at each use
//   ArcadePaint::PaintTree(player, _mode);
//   if (_mode.Coloured) ...               // for game rules that differ by colour (time limits, sprites)
struct ArcadeMode {
    // Red always: the colour that is not the mode's own.
    static constexpr Engine::Color First = ArcadeColors::Red;

    bool Coloured = false;
    // The mode's second colour; meaningless in the plain mode.
    Engine::Color Second = ArcadeColors::Green;

    static constexpr ArcadeMode Plain() { return {}; }
    static constexpr ArcadeMode WithSecond(Engine::Color second) { return {true, second}; }

    constexpr bool IsPlain() const { return !Coloured; }

    friend constexpr bool operator==(const ArcadeMode& a, const ArcadeMode& b) {
        return a.Coloured == b.Coloured && (!a.Coloured || a.Second == b.Second);
    }
};
