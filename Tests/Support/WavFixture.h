#pragma once

#include <string>

namespace Lumora::Testing {

// A WAV file of `samples` silent 16-bit mono samples at 8 kHz, as a server would send it.
std::string SilentWav(int samples);

}  // namespace Lumora::Testing
