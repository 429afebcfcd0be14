/*
 * Turns taps into upward jumps and trigger contacts into points or the end of the run. Update
 * handles pause and taps, OnTriggerEnter2D handles contacts, and a crash raises the manager's
 * static flags before GameOverSequence fills in the scores and asks the manager to open its panel.
 */
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudPlayerControl.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using Constraints = Engine::RigidbodyConstraints2D;

std::string BestKey() {
    return RorozaRarudGameManager::BestKeyOf(UtilityTool::ScenesUtility::GetActiveScene());
}

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void RorozaRarudPlayerControl::Start() {
    if (!rb.Alive()) rb = Engine::Handle<Engine::Rigidbody2D>(GetComponent<Engine::Rigidbody2D>());
    if (Engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({0.0f, kFlapSpeed});
    moneyAmout = 0;
    SetText(moneyAmoutText, "0");
}

void RorozaRarudPlayerControl::Update() {
    Engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    // After a crash isPause is true as well, but isOver skips this branch, so the flyer keeps
    // falling while the obstacles stand still.
    if (RorozaRarudGameManager::isPause && !RorozaRarudGameManager::isOver) {
        body->SetConstraints(Constraints::FreezePositionY);
        return;
    }
    // This set leaves out FreezePositionY, which releases the height held during a pause.
    body->SetConstraints(static_cast<Constraints>(static_cast<uint8_t>(Constraints::FreezePositionX) |
                                                  static_cast<uint8_t>(Constraints::FreezeRotation)));
    if (!ArcadeInput::TapBegan()) return;
    body->SetVelocity({0.0f, kFlapSpeed});
    if (Engine::AudioSource* source = audioSource.Get(); source && Fly) source->PlayOneShot(Fly);
}

void RorozaRarudPlayerControl::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* go = other.GetGameObject();
    if (!go) return;
    // The tag and the name are read from the collider's own object, so each pipe needs the tag
    // itself and a star must be named exactly "Star".
    if (go->CompareTag("Finish")) {
        RorozaRarudGameManager::isPause = true;
        RorozaRarudGameManager::isOver = true;
        StartCoroutine(GameOverSequence());
        return;
    }
    if (go->Name() != "Star") return;
    Engine::Destroy(go);
    ++moneyAmout;
    SetText(moneyAmoutText, std::to_string(moneyAmout));
    const std::string key = BestKey();
    // The best is written as soon as it is beaten: with 5 stored, the sixth star writes 6, and the
    // game-over text can just read it back.
    if (Engine::Prefs::GetInt(key, 0) < moneyAmout) Engine::Prefs::SetInt(key, moneyAmout);
    if (Engine::AudioSource* source = audioSource.Get()) source->Play();
}

Engine::Routine RorozaRarudPlayerControl::GameOverSequence() {
    SetText(CurrentScore, std::to_string(moneyAmout));
    SetText(BestScore, ArcadeBestScore::kBestLabel + std::to_string(Engine::Prefs::GetInt(BestKey(), 0)));
    co_await Engine::Seconds(kOverPanelDelay);
    if (RorozaRarudGameManager* manager = gameManager.Get()) manager->GameOver();
}
