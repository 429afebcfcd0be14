#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"

// The split-screen form's eye choice: from then on the training canvas is drawn through the chosen eye's camera only
// (the other eye sees nothing of it), and the training's own layer and the raster layer show, through that camera too.
class AstiTrainMgrVR : public Engine::Component {
public:
    Engine::Handle<Engine::Camera> CameraLeft;
    Engine::Handle<Engine::Camera> CameraRight;
    Engine::Handle<Engine::Canvas> Canvas;
    Engine::Handle<Engine::GameObject> UICanvas2;
    // The raster layer follows the training canvas, hidden until then.
    Engine::Handle<Engine::Canvas> RasterCanvas;

    // 0 the left eye, any other the right.
    void SetSelectEyes(int eye);

    // `canvas` in camera space through `camera` alone.
    static void DrawThrough(Engine::Canvas* canvas, Engine::Camera* camera);
};
