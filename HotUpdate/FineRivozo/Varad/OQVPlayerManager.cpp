/*
 * Runs the craft: each frame of play adds to the score, moves the craft by the knob's direction
 * from rest and then puts it back inside the corridor. Trigger contacts change the lives, and
 * UpdateLives brings the icons in line and ends the game at zero lives. The reborn flag links a
 * hit to the blink coroutine, which raises it first and clears it last.
 */
#include "HotUpdate/FineRivozo/Varad/OQVPlayerManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "HotUpdate/FineRivozo/Varad/OQVPauseManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVVirtualJoystick.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <string>

namespace Ostrovane {
namespace {

const Engine::StaticResetEntry kReset([] {
    OQVPlayerManager::playerHealth = OQVPlayerManager::kLives;
    OQVPlayerManager::playerScore = 0;
    OQVPlayerManager::reborn = false;
});

// Looks for the word anywhere in the name, so a copy with a suffixed name still matches; a null
// object matches nothing.
bool Holds(const Engine::GameObject* go, const char* word) {
    return go && go->Name().find(word) != std::string::npos;
}

}  // namespace

void OQVPlayerManager::Awake() {
    const auto second = OQVGameController::SecondColour(UtilityTool::ScenesUtility::GetActiveScene());
    if (second) OQVGameController::PaintRenderer(GetComponent<Engine::MeshRenderer>(), *second);
    playerHealth = kLives;
    playerScore = 0;
    reborn = false;
    for (const auto& icon : healthIcons) {
        if (Engine::Image* image = icon.Get()) image->SetEnabled(true);
    }
}

void OQVPlayerManager::Start() {
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.y = kHeight;
    t->SetPosition(p);
    // Steering measures the knob from this rest place, so it has to be read before the knob is
    // first dragged.
    if (const Engine::RectTransform* knob = joyStickTrans.Get()) _knobRest = knob->AnchoredPosition();
}

void OQVPlayerManager::Update() {
    if (OQVGameController::isStopGame || OQVGameController::gameOver) return;
    if (!OQVPauseManager::isPaused) {
        playerScore += OQVGameController::PointsPerFrame(OQVGameController::current_level);
        if (Engine::Text* text = scoreTextDynamic.Get()) text->SetText(UtilityTool::StringUtility::ToKMB(playerScore));
    }
    Engine::Transform* t = GetTransform();
    const bool touching = OQVVirtualJoystick::isTouching && Engine::Input::TouchCount() > 0;
    if (touching || Engine::Input::GetMouseButton(0)) {
        Engine::Vector2 k;
        if (const Engine::RectTransform* knob = joyStickTrans.Get())
            k = (knob->AnchoredPosition() - _knobRest).Normalized();
        screenToWorldVector = {-k.x, -k.y, 0.0f};
        const float step = speed * Engine::Time::DeltaTime();
        // The craft is built turned by 180 degrees about y, so its own -x is the world's +x. A
        // knob direction of (1, 0) and a 0.02 s frame give 3.0 * 0.02 = 0.06 towards world +x.
        t->Translate({step * -k.x, 0.0f, step * -k.y}, Engine::Space::Self);
    }
    Engine::Vector3 p = t->Position();
    p.y = kHeight;
    p.x = std::clamp(p.x, -kMaxX, kMaxX);
    p.z = std::clamp(p.z, -kMaxZ, kMaxZ);
    t->SetPosition(p);
}

void OQVPlayerManager::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* go = other.GetGameObject();
    if (Holds(go, "LifeUpHelper")) {
        ArcadeClip::Play(audioSource.Get(), eatSfx);
        ++playerHealth;
        UpdateLives();
        Engine::Destroy(go);
        return;
    }
    // The clearance children are named "Collider" and cost no life.
    if (reborn || Holds(go, "Collider")) return;
    ArcadeClip::Play(audioSource.Get(), hitSfx);
    --playerHealth;
    UpdateLives();
    StartCoroutine(Blink());
}

void OQVPlayerManager::UpdateLives() {
    // A life-up at three lives makes four, which is cut back to three here, so it is eaten without
    // gain.
    playerHealth = std::clamp(playerHealth, 0, kLives);
    for (size_t i = 0; i < healthIcons.size(); ++i) {
        if (Engine::Image* image = healthIcons[i].Get()) image->SetEnabled(static_cast<int>(i) < playerHealth);
    }
    if (playerHealth == 0) OQVGameController::gameOver = true;
}

void OQVPlayerManager::SetAlpha(float alpha) {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    const auto& material = renderer->GetMaterial();
    Engine::Color c = material->Color();
    c.a = alpha;
    material->SetColor(c);
}

// Lasts 0.2 s plus nine rounds of 0.2 s, 2.0 s in all; the loop counts from 1 because the first
// high step is set before it.
Engine::Routine OQVPlayerManager::Blink() {
    reborn = true;
    SetAlpha(kBlinkLow);
    co_await Engine::Seconds(0.2f);
    SetAlpha(kBlinkHigh);
    for (int high = 1; high < 10; ++high) {
        co_await Engine::Seconds(0.1f);
        SetAlpha(kBlinkLow);
        co_await Engine::Seconds(0.1f);
        SetAlpha(kBlinkHigh);
    }
    reborn = false;
}

}  // namespace Ostrovane
