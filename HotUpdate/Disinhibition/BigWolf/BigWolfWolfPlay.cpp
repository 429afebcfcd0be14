/*
 * Drives one wolf from its first frame to its end. Start colours it and launches the glide towards
 * the pig, Update re-aims that glide while the game runs, and trigger contacts settle the outcome
 * by the name of the object touched. These steps share moveTween, which the guard zone pauses and
 * a bullet kills.
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfWolfPlay.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfBulletPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"

// Points Sprite at the clone's own renderer, so the colour drawn in Start lands on this wolf and
// not on the one it was copied from.
void BigWolfWolfPlay::OnCloned(const Engine::CloneMap& map) {
    Sprite = map.Remap(Sprite);
}

void BigWolfWolfPlay::Start() {
    if (Engine::SpriteRenderer* r = Sprite.Get()) r->SetColor(CourseGame::RedOrBlue());
    const Engine::GameObject* pig = Player.Get();
    if (!pig) return;
    moveTween = Engine::DOMove(GetTransform(), pig->GetTransform()->Position(), kGlideSeconds);
    moveTween.SetTarget(this);
}

void BigWolfWolfPlay::Update() {
    const BigWolfGameManager* manager = Manager.Get();
    const Engine::GameObject* pig = Player.Get();
    // Game over ends only the re-aiming; a glide still running keeps its last target.
    if (!pig || (manager && manager->IsOver())) return;
    // From where the wolf stands, the full glide again: it slows as it closes in. A held or paused glide stays so.
    moveTween.ChangeEndValue(pig->GetTransform()->Position(), kGlideSeconds, true);
}

void BigWolfWolfPlay::OnTriggerEnter2D(Engine::Collider2D& other) {
    BigWolfGameManager* manager = Manager.Get();
    if (!manager || manager->IsOver()) return;
    const std::string& name = other.GetGameObject()->Name();
    if (name == kBulletName) {
        if (auto* bullet = other.GetGameObject()->GetComponent<BigWolfBulletPlay>()) bullet->Hide();
        manager->PlayClip(manager->ClipDefeat);
        moveTween.Kill();
        manager->RemoveWolf(this);
        Engine::Destroy(GetGameObject());
        manager->AddScore(1);
    } else if (name == kGuardName) {
        // _held is never cleared, so each wolf costs the guard's 3 points at most once, however
        // often it enters the zone.
        if (_held) return;
        _held = true;
        moveTween.Pause();
        manager->AddScore(-kGuardCost);
    } else if (name == kPigName) {
        manager->GameOver();
    }
}

void BigWolfWolfPlay::OnDestroy() {
    moveTween.Kill();
}
