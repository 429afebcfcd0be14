#pragma once

// The states of a fingertip-escape scene; `Seting` is the settings panel, which pauses the run.
enum class FingertipEscapeGameState { Menu = 0, Playing = 1, Seting = 2, GameOver = 3 };
