/*
 * Binds every food-shopping scene name to one builder, which tells the mode from the name.
 */
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"

#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingSceneBuilder.h"
#include "Scripts/Tools/SceneTable.h"

void RegisterFoodShoppingScenes() {
    SceneTable::Register(FoodShoppingScenes::kAll, FoodShoppingSceneBuilder::Build);
}
