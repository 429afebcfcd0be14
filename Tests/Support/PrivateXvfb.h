#pragma once

#include <string>

namespace Lumora::Testing {

// Starts an Xvfb server of this process's own on a free display number and points DISPLAY at it; it stops when the
// process exits. False, with the reason in `error`, when there is no Xvfb or no display number could be had.
bool StartPrivateXvfb(std::string& error);

}  // namespace Lumora::Testing
