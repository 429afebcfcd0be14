#pragma once

#include <algorithm>
#include <string>

namespace Felmoor {

// Where a runner's loading scene goes for its stored target: the target when it is one of the game's own scenes
// other than the loading scene, else the game's home (the target is empty until first set).
template <class Scenes>
std::string RunnerLoadingTarget(const std::string& target) {
    const auto& all = Scenes::kAll;
    const bool known = target != Scenes::kLoading && std::find(all.begin(), all.end(), target) != all.end();
    return known ? target : Scenes::kHome;
}

}  // namespace Felmoor
