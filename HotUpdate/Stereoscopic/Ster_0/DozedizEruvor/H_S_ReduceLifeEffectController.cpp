/*
 * MoveUp sets the scale and starts a coroutine that works out position and colours each frame from
 * values read at its start, so frame steps add no drift. The object must be in place before
 * MoveUp, as the rise begins where it stands.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ReduceLifeEffectController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"

void H_S_ReduceLifeEffectController::OnCloned(const Engine::CloneMap& map) {
    spriteRenderer = map.Remap(spriteRenderer);
    text = map.Remap(text);
}

void H_S_ReduceLifeEffectController::MoveUp() {
    GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    StartCoroutine(MovingUp());
}

Engine::Routine H_S_ReduceLifeEffectController::MovingUp() {
    const Engine::Vector3 s = GetTransform()->Position();
    const Engine::Vector3 end = s + Engine::Vector3{0.0f, 15.0f, 0.0f};
    const Engine::Color c = spriteRenderer ? spriteRenderer->Color() : Engine::Color::white;
    const Engine::Color endColor{c.r, c.g, c.b, 0.0f};
    const Engine::Color textColor = text ? text->Color : Engine::Color::white;
    float t = 0.0f;
    for (;;) {
        const float f = Engine::Mathf::Clamp01(t / 1.5f);
        GetTransform()->SetPosition(s + (end - s) * f);
        const Engine::Color now = c + (endColor - c) * f;
        if (auto* sprite = spriteRenderer.Get()) sprite->SetColor(now);
        if (auto* words = text.Get()) words->Color = {textColor.r, textColor.g, textColor.b, textColor.a * (1.0f - f)};
        // Tested after drawing, so the clamped last step is shown in full; at 0.75 s the marker is
        // 7.5 up and half faded.
        if (t >= 1.5f) break;
        co_await Engine::NextFrame();
        t += Engine::Time::DeltaTime();
    }
    // The next run reads its starting colours from these components, so leaving them transparent
    // would make it invisible.
    if (auto* sprite = spriteRenderer.Get()) sprite->SetColor(c);
    if (auto* words = text.Get()) words->Color = textColor;
    GetGameObject()->SetActive(false);
}
