#pragma once

#include "Engine/Core/Component.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/Fruit.h"

namespace Engine {
class Collider2D;
}

// One falling fruit: it falls while the game is in play, reports a miss once it is a screen height below the
// bottom uncaught, and a catch when its trigger meets the basket; either way it goes.
class OHItem : public Engine::Component {
public:
    FruitType fruitType = FruitType::Apple;
    float fallSpeed = 200.0f;
    bool isCollected = false;

    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
