#pragma once

#include <string>

namespace Engine::Ffmpeg {

// FFmpeg's text for an error code.
std::string ErrorText(int code);

// Damaged files and encoder statistics are reported through our own results; FFmpeg's console chatter about
// them would only repeat that on stderr. Process-wide, set once.
void QuietLibraryLog();

}  // namespace Engine::Ffmpeg
