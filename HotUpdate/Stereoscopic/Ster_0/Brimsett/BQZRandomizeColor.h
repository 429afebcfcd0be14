#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Color.h"

#include <vector>

namespace BrimsettGame {

// Gives every renderer of the object and its children one colour drawn from colorList when it starts.
class BQZRandomizeColor : public Engine::Component {
public:
    std::vector<Engine::Color> colorList;

    void Start() override;
};

}  // namespace BrimsettGame
