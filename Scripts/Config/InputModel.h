/*
 * Numbers the input modes explicitly, so reordering them changes no value.
 */
#pragma once

enum class InputModel { Keyboard = 0, Gamepad = 1, Touch = 2, Both = 3 };
