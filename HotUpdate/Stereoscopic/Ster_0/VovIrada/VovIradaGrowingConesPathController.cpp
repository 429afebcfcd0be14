/*
 * Gives each cone a random uniform size and starts a routine that shrinks it to nothing and grows
 * it back, drawing a fresh time for every phase.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGrowingConesPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

void VovIradaGrowingConesPathController::Place(Engine::GameObject& cone) {
    const float s = Engine::Random::Range(minScale, maxScale);
    cone.GetTransform()->SetLocalScale({s, s, s});
    StartCoroutine(Breathe(Engine::Handle<Engine::Transform>(cone.GetTransform())));
}

Engine::Routine VovIradaGrowingConesPathController::Breathe(Engine::Handle<Engine::Transform> cone) {
    while (cone.Alive()) {
        const float down = Engine::Random::Range(minScalingDownTime, maxScalingDownTime);
        // The size at the start of a cycle is the full size for both phases: at 1.6, a shrink
        // share of 0.25 gives 1.2.
        const Engine::Vector3 start = cone.Get()->LocalScale();
        float t = 0.0f;
        do {
            t += Engine::Time::DeltaTime();
            const float c = Eased(scalingDownLerpType, t, down);
            // The handle is resolved again every frame because the cone may be destroyed while the
            // routine waits.
            if (Engine::Transform* tr = cone.Get()) tr->SetLocalScale(start * (1.0f - c));
            co_await Engine::NextFrame();
        } while (t < down);
        const float up = Engine::Random::Range(minScalingUpTime, maxScalingUpTime);
        t = 0.0f;
        do {
            t += Engine::Time::DeltaTime();
            const float c = Eased(scalingUpLerpType, t, up);
            if (Engine::Transform* tr = cone.Get()) tr->SetLocalScale(start * c);
            co_await Engine::NextFrame();
        } while (t < up);
    }
}
