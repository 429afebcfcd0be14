#pragma once

#include <array>

// The scene names of food shopping, each a mode of the same game in the "FoodShopping" package.
struct FoodShoppingScenes {
    static constexpr const char* kPlain = "FoodShopping";
    static constexpr const char* kRedBlue = "MagicalAdventurer";
    static constexpr const char* kRedGreen = "RescueOperation";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedBlue, kRedGreen};
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterFoodShoppingScenes();
