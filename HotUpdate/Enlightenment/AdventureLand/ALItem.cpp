/*
 * Slides one item left while the game is in play and settles what happens when it touches the
 * character. Update moves it and destroys it far off the left; the trigger callback passes a tone
 * to the game manager, or a bomb's damage and push to the player, then destroys the item.
 */
#include "HotUpdate/Enlightenment/AdventureLand/ALItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"

#include <string>

void ALItem::Update() {
    const ALGameManager* game = ALGameManager::Instance.Get();
    if (!game || !game->isPlaying) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->LocalPosition();
    p.x -= speed * Engine::Time::DeltaTime();
    t->SetLocalPosition(p);
    // The limit is twice the screen's width left of the world origin: at a width of 1080, x below
    // -2160.
    if (t->Position().x < -2.0f * float(Engine::Screen::Width())) Engine::Destroy(GetGameObject());
}

void ALItem::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.GetGameObject()->Name().find("Player") == std::string::npos) return;
    ALGameManager* game = ALGameManager::Instance.Get();
    if (!game || !game->isGameActive) return;
    if (itemType == ItemType::Tone) {
        game->CollectTone(scoreValue, ItemClip);
    } else if (ALPlayerController* player = game->alPlayer.Get()) {
        player->TakeDamage(1);
        player->KnockbackWithTween();
        game->Play(ItemClip);
    }
    // Destroying the item on its first counted contact keeps it from scoring or hurting twice.
    Engine::Destroy(GetGameObject());
}
