/*
 * The side toward which a cycle of rolling boxes starts.
 */
#pragma once

enum class VovIradaRotateRirection { LEFT = 0, RIGHT = 1 };
