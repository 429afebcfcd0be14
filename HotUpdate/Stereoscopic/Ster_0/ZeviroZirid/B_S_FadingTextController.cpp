/*
 * Animates a text that rises and fades, then hides its object. SetTextAndMoveUp sets the text and
 * colour and starts CRMoveUp, which reads its start position from the transform, so the object
 * must be placed before the call.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/TextMesh.h"

#include <algorithm>

void B_S_FadingTextController::OnCloned(const Engine::CloneMap& map) {
    // Makes a clone write to its own text mesh and not to the original's.
    textMesh = map.Remap(textMesh);
}

void B_S_FadingTextController::SetTextAndMoveUp(const std::string& text, float movingUpSpeed, Engine::Color textColor) {
    if (Engine::TextMesh* mesh = textMesh.Get()) {
        mesh->Text = text;
        mesh->Color = textColor;
    }
    // Distance over speed gives the duration: a speed of 2.5 takes 5 / 2.5 = 2 seconds.
    StartCoroutine(CRMoveUp(kRise / movingUpSpeed, textColor));
}

Engine::Routine B_S_FadingTextController::CRMoveUp(float time, Engine::Color color) {
    const Engine::Vector3 start = GetTransform()->Position();
    const Engine::Vector3 end = start + Engine::Vector3{0.0f, kRise, 0.0f};
    Engine::Color clear = color;
    clear.a = 0.0f;
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // The cap makes the last step land exactly on the end point when a frame overshoots.
        const float w = std::min(elapsed / time, 1.0f);
        GetTransform()->SetPosition(start + (end - start) * w);
        if (Engine::TextMesh* mesh = textMesh.Get()) mesh->Color = Engine::Color::LerpUnclamped(color, clear, w);
    }
    co_await Engine::NextFrame();
    // Restores the opaque colour just before hiding, so the object is not left transparent for its
    // next use.
    if (Engine::TextMesh* mesh = textMesh.Get()) mesh->Color = color;
    GetGameObject()->SetActive(false);
}
