/*
 * Points the training canvas, its second layer and the raster layer at one eye's camera, and
 * switches the two layers on after that, so that neither shows through its earlier camera first;
 * DrawThrough leaves a canvas as it was when it or the camera is null.
 */
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"

void AstiTrainMgrVR::SetSelectEyes(int eye) {
    Engine::Camera* camera = eye != 0 ? CameraRight.Get() : CameraLeft.Get();
    DrawThrough(Canvas.Get(), camera);
    if (Engine::GameObject* layer = UICanvas2.Get()) {
        DrawThrough(layer->GetComponent<Engine::Canvas>(), camera);
        layer->SetActive(true);
    }
    if (Engine::Canvas* raster = RasterCanvas.Get()) {
        DrawThrough(raster, camera);
        raster->GetGameObject()->SetActive(true);
    }
}

void AstiTrainMgrVR::DrawThrough(Engine::Canvas* canvas, Engine::Camera* camera) {
    if (!canvas || !camera) return;
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->WorldCamera = camera;
}
