#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"

#include <ostream>

// Readable failures: a mode prints as "plain" or "coloured (r, g, b, a)".
inline void PrintTo(const ArcadeMode& mode, std::ostream* os) {
    if (mode.IsPlain()) {
        *os << "plain";
    } else {
        *os << "coloured " << mode.Second;
    }
}
