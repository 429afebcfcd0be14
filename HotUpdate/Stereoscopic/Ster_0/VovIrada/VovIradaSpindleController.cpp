#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSpindleController.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

void VovIradaSpindleController::OnCloned(const Engine::CloneMap& map) {
    rotater = map.Remap(rotater);
}

void VovIradaSpindleController::Rotate(float speed) {
    StartCoroutine(Rotating(speed));
}

Engine::Routine VovIradaSpindleController::Rotating(float speed) {
    const Engine::Vector3 direction =
        VovIradaPathDecorations::FirstChoice() ? Engine::Vector3::forward : Engine::Vector3::back;
    for (;;) {
        if (Engine::Transform* t = rotater.Get()) {
            t->SetEulerAngles(t->EulerAngles() + direction * (speed * Engine::Time::DeltaTime()));
        }
        co_await Engine::NextFrame();
    }
}
