#pragma once

#include "Engine/Core/Component.h"

#include <string_view>

// An obstacle ("Finish"): hidden by the sweep. ObstacleName names the template it was copied from.
class B_S_ObstacleController : public Engine::Component {
public:
    std::string_view ObstacleName() const;
    void OnTriggerEnter(Engine::Collider& other) override;
};
