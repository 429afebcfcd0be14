/*
 * Rotate starts an endless routine that picks up or down once, then adds speed times the frame
 * time every frame; at speed 100 a frame of 0.02 s turns it 2 degrees.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPyramidController.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

void VovIradaPyramidController::Rotate(float speed) {
    StartCoroutine(Rotating(speed));
}

Engine::Routine VovIradaPyramidController::Rotating(float speed) {
    const Engine::Vector3 direction =
        VovIradaPathDecorations::FirstChoice() ? Engine::Vector3::up : Engine::Vector3::down;
    for (;;) {
        GetTransform()->SetEulerAngles(GetTransform()->EulerAngles() + direction * (speed * Engine::Time::DeltaTime()));
        co_await Engine::NextFrame();
    }
}
