/*
 * Creates the cameras for the two forms of a training. Both forms go through one helper, which
 * makes an orthographic camera that clears to a solid colour and draws the default layer; Build
 * and Flat then change only what differs. The returned pointers refer to components on newly
 * created game objects, so each call adds new cameras.
 */
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

#include <string>

namespace {

Engine::Camera* MakeCamera(const std::string& name, Engine::Rect viewport, float size, Engine::Color background) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = background;
    // The rectangle is in fractions of the screen: x 0.5 with width 0.5 is the right half.
    camera->SetViewportRect(viewport);
    camera->SetCullingMask(1);
    return camera;
}

}  // namespace

SplitScreenRig SplitScreenRig::Build(float orthographicSize, Engine::Color background) {
    SplitScreenRig rig;
    rig.Left = MakeCamera("LCamera", {0.0f, 0.0f, 0.5f, 1.0f}, orthographicSize, background);
    rig.Right = MakeCamera("RCamera", {0.5f, 0.0f, 0.5f, 1.0f}, orthographicSize, background);
    rig.Main = MakeCamera("MCamera", {0.0f, 0.0f, 1.0f, 1.0f}, orthographicSize, background);
    // Only the camera component is switched off, so it does not draw across both halves; its
    // object stays active for the listener added below.
    rig.Main->SetEnabled(false);
    rig.Main->GetGameObject()->SetTag("MainCamera");
    rig.Main->GetGameObject()->AddComponent<Engine::AudioListener>();
    return rig;
}

Engine::Camera* SplitScreenRig::Flat(float orthographicSize, Engine::Color background) {
    Engine::Camera* camera = MakeCamera("Main Camera", {0.0f, 0.0f, 1.0f, 1.0f}, orthographicSize, background);
    // -1 sets every mask bit, so all layers are drawn in place of the default layer the helper
    // chose.
    camera->SetCullingMask(-1);
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    return camera;
}
