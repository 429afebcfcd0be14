#pragma once

#include <cstdint>

// The scenery of a run: which side grounds line its roads.
enum class H_S_EnvironmentType : int32_t { FOREST = 0, DESERT = 1, CEMETERY = 2, SNOWY = 3, CITY = 4 };
