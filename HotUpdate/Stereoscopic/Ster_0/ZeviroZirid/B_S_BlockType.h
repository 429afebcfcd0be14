#pragma once

// A block's kind, which picks its template, number row, explosion and text.
enum class B_S_BlockType { EASY = 0, NORMAL = 1, MEDIUM = 2, HARD = 3, EVIL = 4 };
