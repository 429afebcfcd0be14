/*
 * Closes a single door once its delay is over. Awake draws delay, speed and end place from the
 * current level, Start launches the wait, and the routine sets doorCanOpen, which lets Update move
 * the panel. newSceneType picks local or world x and must mean the same in Awake and Update, since
 * closingPosition is measured in that frame.
 */
#include "HotUpdate/FineRivozo/Varad/OQVDoorManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace Ostrovane {
namespace {

void SetWorldX(Engine::Transform* t, float x) {
    if (!t) return;
    Engine::Vector3 p = t->Position();
    p.x = x;
    t->SetPosition(p);
}

}  // namespace

void OQVDoorManager::OnCloned(const Engine::CloneMap& map) {
    // Awake moves the stand, so a copy must point to its own parts and not to those of the
    // template.
    stand = map.Remap(stand);
    audioSource = map.Remap(audioSource);
}

void OQVDoorManager::Awake() {
    const int level = OQVGameController::current_level;
    const float l = static_cast<float>(level);
    newSceneType = UtilityTool::ScenesUtility::GetActiveScene().find("Ostrovane") != std::string::npos;
    // The level must be at least 1 because of the division. Level 1 gives a bound of 0.5, level 4
    // one of 0.2.
    doorOpenDelay = OQVGameController::DrawOpenDelay(0.4f / l + 0.1f);
    // Higher levels close faster: level 3 draws from 0.6 to 2, which a scale of 0.3 turns into
    // 0.18 to 0.6 units a second.
    closingSpeed = Engine::Random::Range(l / 5.0f, l / 3.0f + 1.0f) * OQVGameController::closeSpeedScale;
    if (newSceneType) {
        closingPosition = doorDir == 1 ? Engine::Random::Range(-1.0f, -2.6f) : Engine::Random::Range(0.6f, 2.0f);
        return;
    }
    // Direction 1 starts on the right and slides towards minus x; the other starts on the left and
    // slides the opposite way.
    if (doorDir == 1) {
        closingPosition = Engine::Random::Range(-0.9f, -0.1f);
        SetWorldX(stand.Get(), 2.8f);
        SetWorldX(GetTransform(), Engine::Random::Range(5.3f, 6.46f));
    } else {
        closingPosition = Engine::Random::Range(-1.3f, -1.1f);
        SetWorldX(stand.Get(), -2.8f);
        SetWorldX(GetTransform(), Engine::Random::Range(-6.46f, -5.3f));
    }
}

void OQVDoorManager::Start() {
    StartCoroutine(OpenAfterDelay());
}

void OQVDoorManager::SoundAlarm(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& alarm,
                                const std::shared_ptr<Engine::AudioClip>& close, bool& playOnce) {
    ArcadeClip::Play(source, alarm);
    if (!playOnce) return;
    ArcadeClip::Play(source, close);
    playOnce = false;
}

Engine::Routine OQVDoorManager::OpenAfterDelay() {
    co_await Engine::Seconds(doorOpenDelay);
    doorCanOpen = true;
    SoundAlarm(audioSource.Get(), doorAlarm, doorClose, playOnce);
}

void OQVDoorManager::Update() {
    if (OQVGameController::isStopGame || OQVGameController::gameOver || !doorCanOpen) return;
    Engine::Transform* t = GetTransform();
    const bool towardsMinus = doorDir == 1;
    const float step = closingSpeed * Engine::Time::DeltaTime() * (towardsMinus ? -1.0f : 1.0f);
    Engine::Vector3 p = newSceneType ? t->LocalPosition() : t->Position();
    p.x += step;
    // Stops a long frame from overshooting: with the end at -0.5, a step from -0.48 to -0.58 is
    // set back to -0.5. The same line holds the panel there in later frames.
    if (towardsMinus ? p.x < closingPosition : p.x > closingPosition) p.x = closingPosition;
    if (newSceneType) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

}  // namespace Ostrovane
