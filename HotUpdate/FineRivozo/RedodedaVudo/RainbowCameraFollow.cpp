/*
 * Raises the camera towards the target's height plus yOffset during play, leaving its x and z
 * untouched.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowCameraFollow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"

void RainbowCameraFollow::LateUpdate() {
    const RainbowUIManager* ui = uIManager.Get();
    const Engine::GameObject* target = TargetYFollow.Get();
    if (!ui || !target || ui->gameState != RainbowGameState::PLAYING) return;
    const float want = target->GetTransform()->Position().y + yOffset;
    position = GetTransform()->Position();
    if (position.y >= want) return;
    // At speed 6 a 0.02 s frame covers 0.12 of the gap; the clamp stops frames longer than 1/6 s
    // from overshooting.
    interpolation = Engine::Mathf::Clamp01(speed * Engine::Time::DeltaTime());
    position.y = Engine::Mathf::Lerp(position.y, want, interpolation);
    GetTransform()->SetPosition(position);
}
