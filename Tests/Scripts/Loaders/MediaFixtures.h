#pragma once

#include "Engine/Core/Math/Color.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// Media files made at test time, so no binary fixture lives in the tree.
class MediaFixtures {
public:
    MediaFixtures() = delete;

    // An animated GIF of one solid frame per colour, each up for `delayCs` hundredths of a second, looping.
    static std::string Gif(const std::vector<Engine::Color>& frames, int delayCs = 10, int width = 4, int height = 4);
    // A 2 s MP4 without sound: 30 frames at 15 fps, 64 x 48. Made once per run.
    static const std::string& Mp4();
};

}  // namespace Lumora::Testing
