#pragma once

// Which way the image carousel travels. There is no value 0: only these four are valid.
enum class SwipeDir { BottomToTop = 1, TopToBottom = 2, LeftToRight = 3, RightToLeft = 4 };
