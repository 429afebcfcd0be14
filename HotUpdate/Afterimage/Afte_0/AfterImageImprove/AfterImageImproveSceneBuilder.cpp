/*
 * Assembles the training from the shared afterimage stage, a manager component and the common
 * flash panels. The manager is created before the panels because their buttons and the slot
 * callback refer to it. The layout decides where things go; only the four picture slots are
 * particular to this scene.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AfterImageImproveSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AImproveManager.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

constexpr float kSlotSize = 300.0f;
// The distance of a slot's centre from the middle on each axis: centres lie 340 apart, leaving a
// gap of 40 between slots of 300. The block spans 640, within the 880 by 720 mask.
constexpr float kSlotStep = 170.0f;

}  // namespace

void AfterImageImproveSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    const AfterimageLayout::Stage stage = AfterimageLayout::Build(scene);

    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    auto* m = managers->AddComponent<AImproveManager>();
    AfterimageLayout::FlashSound(m, art);

    m->Picker.Dropdown = AfterimageLayout::FlashPanels(
        stage, m, {.Title = "后像改善训练", .Hint = "盯住亮起的四张图片，黑屏时找一找它们的后像", .SkinChoice = true},
        UiKit::Call(m, &AImproveManager::OnStartButtonOnClick), [m](Engine::Transform* game) {
            // Two by two about the centre.
            for (size_t i = 0; i < AImproveManager::kSlots; ++i) {
                const float x = i % 2 == 0 ? -kSlotStep : kSlotStep;
                const float y = i < 2 ? kSlotStep : -kSlotStep;
                m->Pic[i] = AfterimageLayout::Slot("Pic" + std::to_string(i), game, {kSlotSize, kSlotSize}, {x, y});
            }
        });
}
