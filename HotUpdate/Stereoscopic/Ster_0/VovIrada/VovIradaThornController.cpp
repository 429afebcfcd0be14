#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaThornController.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"

void VovIradaThornController::OnEnable() {
    GetTransform()->SetLocalScale(Engine::Vector3::zero);
}

void VovIradaThornController::Grow(float distance, Engine::Vector3 newScale, float scalingTime,
                                   VovIradaLerpType lerpType) {
    StartCoroutine(Growing(distance, newScale, scalingTime, lerpType));
}

Engine::Routine VovIradaThornController::Growing(float distance, Engine::Vector3 newScale, float scalingTime,
                                                 VovIradaLerpType lerpType) {
    co_await Engine::NextFrame();
    GetTransform()->SetLocalEulerAngles({0.0f, VovIradaPathDecorations::WholeDegree(), 0.0f});
    const auto far = [this, distance] {
        const VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get();
        return !flyer ||
               Engine::Vector3::Distance(GetTransform()->Position(), flyer->GetTransform()->Position()) > distance;
    };
    while (far()) co_await Engine::NextFrame();
    const Engine::Vector3 start = GetTransform()->LocalScale();
    float t = 0.0f;
    do {
        t += Engine::Time::DeltaTime();
        GetTransform()->SetLocalScale(start +
                                      (newScale - start) * VovIradaPathDecorations::Eased(lerpType, t, scalingTime));
        co_await Engine::NextFrame();
    } while (t < scalingTime);
}
