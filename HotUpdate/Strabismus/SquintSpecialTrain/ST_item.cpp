/*
 * Shows one step of the training and waits out its rest. Placing the picture starts the wait, and
 * the end of the wait asks the manager for the next step, which calls InitSet again, so the two
 * keep the sequence running.
 */
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_item.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_GameManager.h"

#include <string>

void ST_item::InitSet(const StItem& stItem) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 at = camera ? camera->GetTransform()->Position() : Engine::Vector3{};
    if (SoundCilp) Engine::AudioSource::PlayClipAtPoint(SoundCilp, at);
    if (stItem.audioClip) Engine::AudioSource::PlayClipAtPoint(stItem.audioClip, at);
    if (auto* image = GetComponent<Engine::Image>()) image->SetSprite(stItem.sp);
    GetTransform()->SetPosition({stItem.v2.x, stItem.v2.y, 0.0f});
    GetGameObject()->SetName(stItem.name);
    Engine::Log::Info(stItem.name + "时间：" + std::to_string(stItem.time));
    // The wait uses this stored handle and a copied time, so it doesn't depend on the step
    // reference afterwards.
    _manager = stItem.gameManage;
    StartCoroutine(Rest(static_cast<float>(stItem.time)));
}

Engine::Routine ST_item::Rest(float seconds) {
    co_await Engine::Seconds(seconds);
    if (ST_GameManager* manager = _manager.Get()) manager->XiYiGe();
}
