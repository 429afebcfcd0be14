#pragma once

#include "Engine/Core/Math/Color32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A GIF read back through libgif, for checking what the builder wrote.
struct DecodedGif {
    bool Ok = false;
    int Width = 0;
    int Height = 0;
    int FrameCount = 0;
    bool Loops = false;                       // has the NETSCAPE2.0 loop block
    std::vector<int> DelaysCs;                // per frame, hundredths of a second
    std::vector<Engine::Color32> FirstFrame;  // rows top first; transparent pixels have alpha 0
};

DecodedGif ReadGif(const std::vector<uint8_t>& bytes);

}  // namespace Lumora::Testing
