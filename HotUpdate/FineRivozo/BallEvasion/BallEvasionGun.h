#pragma once

#include "Engine/Core/Component.h"

namespace Corvath {

// One wall segment of the corridor (a trigger). The ball running into it ends the run; another wall running into
// it takes the pairs holding this wall's number away.
class BallEvasionGun : public Engine::Component {
public:
    static constexpr const char* kGunWord = "BallEvasionGun";

    // The wall's running number in its corridor.
    int number = 0;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Corvath
