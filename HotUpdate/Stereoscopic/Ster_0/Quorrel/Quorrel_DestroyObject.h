#pragma once

#include "Engine/Core/Component.h"

// Marks what is destroyed once it is behind the player and out of every camera's view during play (gates, coins).
class Quorrel_DestroyObject : public Engine::Component {
public:
    void OnBecameInvisible() override;
};
