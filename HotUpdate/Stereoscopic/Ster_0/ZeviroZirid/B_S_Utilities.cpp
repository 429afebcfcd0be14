#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_Utilities.h"

#include "Engine/Core/Format.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"

std::string B_S_Utilities::FloatToMeters(float distance) {
    if (distance >= 1000.0f) return Engine::Format::Fixed(distance / 1000.0f, 2) + " KM";
    return std::to_string(Felmoor::RunnerCount::RoundHalfToEven(distance)) + " M";
}

std::string B_S_Utilities::SecondsToTimeFormat(double seconds) {
    // Whole seconds throughout: rounding the seconds field alone would read 60 in the last half second of a minute.
    const long long whole = static_cast<long long>(seconds);
    return std::to_string(whole / 3600) + ":" + std::to_string(whole % 3600 / 60) + ":" + std::to_string(whole % 60);
}
