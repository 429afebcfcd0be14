#pragma once

namespace Tamberly {

// What the pause keys toggle between.
enum class Page { PLAY = 0, PAUSE = 1 };

}  // namespace Tamberly
