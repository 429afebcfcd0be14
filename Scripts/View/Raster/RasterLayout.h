#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Render/Camera.h"
#include "Scripts/View/Raster/RasterManager.h"

struct RasterLayerOptions {
    // The scene puts its own pictures on the layer; no raster is chosen.
    bool IsSuperimposed = false;
    // The raster area, centred on the screen: square, so it covers the canvas in either orientation up to 21:9
    // screens. Three areas are a whole number of the 576 px pattern tiles at every grade, so a sliding pattern
    // that snaps back lands where it started.
    Engine::Vector2 AreaSize{2304.0f, 2304.0f};
    int SortingOrder = RasterManager::kBackSortingOrder;
    // A training drawn by a camera (sprites, meshes) puts the layer on that camera, PlaneDistance in front of it,
    // so the pattern can lie behind the world; without one the layer is a screen overlay like the UI trainings.
    Engine::Camera* Camera = nullptr;
    float PlaneDistance = 100.0f;
};

// Builds the raster layer of a training scene into the scene being built (or the active scene) and returns its
// manager; on its first frame the layer shows the raster of GameStatic::RasterCNName. Object paths:
//   RasterCanvas                          canvas, scaler, RasterManager
//   RasterCanvas/RasterArea               TypeRunRaster; clips the moving pictures
//   RasterCanvas/RasterArea/SlideRaster   [0] tiled sliding pattern
//   RasterCanvas/RasterArea/RotateRaster  [1] turning square, Picture0..2 fill it
//   RasterCanvas/RasterArea/SwitchRaster  [2] picture switch, Picture0..2 tiled
//   RasterCanvas/AnimatedRaster           AnimatedRasterPlayer
// Nothing on the layer takes taps, so a layer put in front leaves the training usable.
RasterManager* BuildRasterLayer(const RasterLayerOptions& options = {});
