/*
 * Carries a column of three animals leftwards and deals it new pictures whenever it has left the
 * view. Reset needs the manager's PlayerData and _wide to be set already, and Update moves the
 * column only while the manager says the game is playing.
 */
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"

void AGMoving::Reset() {
    AnimalGrowsGameManager* manager = AnimalGrowsGameManager::Instance.Get();
    if (!manager || manager->SkinList.empty()) return;
    Engine::Transform* t = GetTransform();
    t->SetPosition({manager->_wide + 1.0f, 0.0f, 0.0f});
    // One entry is the player's own form, so every fresh column holds at least one match; the
    // random ones may repeat it.
    std::array<const AnimalGrowsGameManager::Player*, 3> forms{&manager->PlayerData, &manager->RandomForm(),
                                                               &manager->RandomForm()};
    RandomSortB(forms);
    for (int i = 0; i < int(forms.size()) && i < t->ChildCount(); ++i) {
        Engine::Transform* lane = t->GetChild(i);
        for (int k = 0; k < 2 && k < lane->ChildCount(); ++k) {
            if (auto* r = lane->GetChild(k)->GetComponent<Engine::SpriteRenderer>())
                r->SetSprite(forms[size_t(i)]->Sprites[size_t(k)]);
        }
        // An animal met on the last pass was hidden, so each lane is shown again.
        lane->GetGameObject()->SetActive(true);
    }
}

void AGMoving::Update() {
    AnimalGrowsGameManager* manager = AnimalGrowsGameManager::Instance.Get();
    if (!manager || !manager->IsPlaying()) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.x -= Speed * Engine::Time::DeltaTime();
    t->SetPosition(p);
    // With a _wide of 9 the column starts at 10 and restarts below -10, about 6.7 s at speed 3.
    if (p.x < -1.0f - manager->_wide) Reset();
}
