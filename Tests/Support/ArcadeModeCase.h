#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"

#include <ostream>

namespace Lumora::Testing {

// One row of an arcade game's mode table as its tests check it: the scene, whether it paints, its second colour and
// the title of its start panel.
struct ArcadeModeCase {
    const char* Scene;
    bool Coloured;
    Engine::Color Second;
    const char* Title;

    // A colour the mode may give what it paints: red or the second colour, or untouched white when plain.
    bool IsPaint(Engine::Color c) const {
        return Coloured ? (c == ArcadeColors::Red || c == Second) : c == Engine::Color::white;
    }
};

inline void PrintTo(const ArcadeModeCase& c, std::ostream* os) {
    *os << c.Scene;
}

}  // namespace Lumora::Testing
