#pragma once

// Descriptive only: packs are looked up by position.
enum class B_S_EnvironmentType { FOREST = 0, DESERT = 1, CEMETERY = 2, SNOWY = 3 };
