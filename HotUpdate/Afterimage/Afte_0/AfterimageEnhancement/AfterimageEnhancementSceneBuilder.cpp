/*
 * Assembles the training scene in code: an AEManager with its flash sound and two groups of three
 * sprites, then the flash panels, whose callback creates the three image slots the manager
 * switches between. Sprites and slots pair up by index, so picture i of a group is drawn in slot
 * i. The manager has to exist before the panels, because the start button and the slot callback
 * both bind to it.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AEManager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

constexpr int kGroups = 2;
// Counts both the pictures in a group and the image slots, which keeps the two lists the same
// length.
constexpr int kSlots = 3;
constexpr float kSlotSize = 260.0f;
constexpr float kSlotGap = 300.0f;
// Each group's pictures stand in as one colour when the package has none.
constexpr Engine::Color kStandIns[kGroups] = {UiKit::Rgb(0xE8505B), UiKit::Rgb(0x2E86DE)};

}  // namespace

void AfterimageEnhancementSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    const AfterimageLayout::Stage stage = AfterimageLayout::Build(scene);

    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    auto* m = managers->AddComponent<AEManager>();
    AfterimageLayout::FlashSound(m, art);
    for (int g = 0; g < kGroups; ++g) {
        AEManager::SkinGroup group;
        for (int i = 0; i < kSlots; ++i) {
            const std::string name = "AEGroup" + std::to_string(g) + "Pic" + std::to_string(i);
            auto sprite = art.Ui(name);
            group.Sprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {2.0f, 2.0f}, kStandIns[g]));
        }
        m->Skins.push_back(std::move(group));
    }

    AfterimageLayout::FlashPanels(stage, m, {.Title = "后像增强训练", .Hint = "盯住亮起的图片，黑屏时找一找它的后像"},
                                  UiKit::Call(m, &AEManager::StartGame), [m](Engine::Transform* game) {
                                      for (int i = 0; i < kSlots; ++i) {
                                          // Centres the row on x = 0: i = 0, 1, 2 gives -300, 0
                                          // and 300. The halving is an integer division, so it
                                          // centres odd slot counts only.
                                          const float x = kSlotGap * static_cast<float>(i - (kSlots - 1) / 2);
                                          m->Imgs.emplace_back(AfterimageLayout::Slot(
                                              "Img" + std::to_string(i), game, {kSlotSize, kSlotSize}, {x, 0.0f}));
                                      }
                                  });
}
