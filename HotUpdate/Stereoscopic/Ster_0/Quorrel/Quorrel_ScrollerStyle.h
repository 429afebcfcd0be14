#pragma once

// How the carousel lays the characters out: in a row, or on a ring seen from the side.
enum class Quorrel_ScrollerStyle { Line = 0, Circle = 1 };
