/*
 * The stages of the flyer's run, from preparation to death.
 */
#pragma once

enum class VovIradaPlayerState { Prepare = 0, Living = 1, Die = 2 };
