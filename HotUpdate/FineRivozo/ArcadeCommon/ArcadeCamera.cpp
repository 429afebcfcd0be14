/*
 * Builds the camera object from code; each call creates a new one.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

Engine::Camera* ArcadeCamera::Make(float halfHeight, Engine::Color background) {
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // With no rotation set the camera looks along +z, so standing at z = -10 puts objects at z = 0
    // in front of it.
    go->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(halfHeight);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = background;
    go->AddComponent<Engine::AudioListener>();
    return camera;
}
