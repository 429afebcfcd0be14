#include "Scripts/View/Raster/RasterLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/View/Raster/AnimatedRasterPlayer.h"
#include "Scripts/View/Raster/RasterSwitchAnimator.h"
#include "Scripts/View/Raster/TypeRunRaster.h"
#include "Scripts/View/UiKit.h"

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::RectTransform;

// Seconds each picture shows at animator speed 1 (the medium raster speed); slow rasters play at 0.1.
constexpr float kSwitchStepSeconds = 0.5f;

RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->GetTransform());
}

Engine::Image* PatternImage(GameObject* go, bool tiled) {
    Engine::Image* image = UiKit::AddImage(go, Engine::Color::white, false);
    if (tiled) image->SetType(Engine::ImageType::Tiled);
    return image;
}

void AddSwitchStates(RasterSwitchAnimator* animator) {
    animator->AddState("PictureSwitchAnimation", {{0, kSwitchStepSeconds}, {1, kSwitchStepSeconds}});
    animator->AddState("PictureSwitchAnimations",
                       {{0, kSwitchStepSeconds}, {1, kSwitchStepSeconds}, {2, kSwitchStepSeconds}});
    // The turning picture alone; the turn itself is the motion component's.
    animator->AddState("RotationSwitch", {{0, 1.0f}});
}

// A target area holding three pictures that an animator switches between.
GameObject* SwitchArea(const std::string& name, Engine::Transform* parent, bool stretched, bool tiled,
                       std::vector<Engine::Handle<Engine::Image>>& images) {
    GameObject* area = stretched ? UiKit::Stretched(name, parent)
                                 : UiKit::Rect(name, parent, {0.5f, 0.5f}, {100.0f, 100.0f}, {0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* picture = UiKit::Stretched("Picture" + std::to_string(i), area->GetTransform());
        images.emplace_back(PatternImage(picture, tiled));
        picture->SetActive(i == 0);
    }
    AddSwitchStates(area->AddComponent<RasterSwitchAnimator>());
    area->SetActive(false);
    return area;
}

}  // namespace

RasterManager* BuildRasterLayer(const RasterLayerOptions& options) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("RasterCanvas", options.SortingOrder);
    if (options.Camera) {
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->WorldCamera = options.Camera;
        canvas->PlaneDistance = options.PlaneDistance;
    }
    GameObject* root = canvas->GetGameObject();

    GameObject* area = UiKit::Rect("RasterArea", root->GetTransform(), {0.5f, 0.5f}, options.AreaSize, {0.0f, 0.0f});
    area->AddComponent<Engine::RectMask2D>();
    std::vector<Engine::Handle<Engine::Image>> images;

    GameObject* slide = UiKit::Stretched("SlideRaster", area->GetTransform());
    images.emplace_back(PatternImage(slide, true));
    slide->SetActive(false);
    // The turning square shows one picture about its own centre: tiling it would turn the pattern about a corner.
    GameObject* rotate = SwitchArea("RotateRaster", area->GetTransform(), false, false, images);
    RectOf(rotate)->SetSizeDelta(options.AreaSize);
    GameObject* swap = SwitchArea("SwitchRaster", area->GetTransform(), true, true, images);

    GameObject* animated =
        UiKit::Rect("AnimatedRaster", root->GetTransform(), {0.5f, 0.5f}, options.AreaSize, {0.0f, 0.0f});
    auto* player = animated->AddComponent<AnimatedRasterPlayer>();

    auto* typeRun = area->AddComponent<TypeRunRaster>();
    typeRun->ImagePosteriors = images;
    typeRun->RasterCanvas = root->GetComponent<Engine::CanvasScaler>();
    typeRun->RasterRectTransform = RectOf(area);
    typeRun->TypeTransform = {RectOf(slide), RectOf(rotate), RectOf(swap)};

    // Last, so its creation step finds every picture of the layer when the layer is made outside a scene build.
    auto* manager = root->AddComponent<RasterManager>();
    manager->TypeRun = typeRun;
    manager->AnimatedPlayer = player;
    manager->RasterCanvasRect = RectOf(root);
    manager->IsSuperimposed = options.IsSuperimposed;
    typeRun->Manager = manager;
    return manager;
}
