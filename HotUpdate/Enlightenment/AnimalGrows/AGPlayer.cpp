/*
 * Moves the player's animal between lanes and judges each lane animal it touches. A contact is
 * compared with the player's present picture, sounded and scored, and only then may the new score
 * change the player's form.
 */
#include "HotUpdate/Enlightenment/AnimalGrows/AGPlayer.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"

namespace {

// The first picture of an animal object: the sprite of its first child's renderer.
const Engine::Sprite* FirstPicture(const Engine::Transform* animal) {
    if (animal->ChildCount() == 0) return nullptr;
    const auto* r = animal->GetChild(0)->GetComponent<Engine::SpriteRenderer>();
    return r ? r->Sprite().get() : nullptr;
}

}  // namespace

void AGPlayer::MoveUPDown(bool up) {
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    // The lanes lie at -1.5, 0 and 1.5. From 0 a move up gives 1.5, and a further one changes
    // nothing.
    if (up && p.y < kLane)
        p.y += kLane;
    else if (!up && p.y > -kLane)
        p.y -= kLane;
    else
        return;
    t->SetPosition(p);
}

void AGPlayer::OnTriggerEnter2D(Engine::Collider2D& other) {
    AnimalGrowsGameManager* manager = AnimalGrowsGameManager::Instance.Get();
    if (!manager) return;
    Engine::GameObject* met = other.GetGameObject();
    const AGMoving* column = manager->MovingObj.Get();
    // Only the column's lane animals are met.
    if (!column || met->GetTransform()->Parent() != column->GetTransform()) return;
    // This compares sprite objects, not their contents, so matching forms must share one sprite.
    // It has to come before SetPlayerForm, which may replace PlayerData.
    const bool same = FirstPicture(met->GetTransform()) == manager->PlayerData.Sprites[0].get();
    if (Engine::AudioSource* source = SoundSource.Get()) {
        if (const auto& clip = same ? ClipChick : ClipError) source->PlayOneShot(clip);
    }
    manager->AddScore(same ? 1 : -1);
    // The animal met stays hidden until the column's next Reset.
    met->SetActive(false);
    manager->SetPlayerForm();
}
