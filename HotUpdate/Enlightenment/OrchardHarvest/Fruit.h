#pragma once

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class Sprite;
}  // namespace Engine

// The fruits orchard harvest knows, in this order.
enum class FruitType {
    Apple,
    Banana,
    Grape,
    Lemon,
    Orange,
    Peach,
    Pear,
    Pineapple,
    Pitaya,
    Starfruit,
    Strawberry,
    Watermelon,
};

// One fruit of the scene's list: its name (one of the FruitType names, any letter case), its picture, its spoken
// name and its name as a picture.
struct Fruit {
    std::string FruitName;
    std::shared_ptr<Engine::Sprite> FruitSprite;
    std::shared_ptr<Engine::AudioClip> FruitAudio;
    std::shared_ptr<Engine::Sprite> FruitNameSprite;
};
