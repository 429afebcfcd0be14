/*
 * Scrolls its object left each frame until the tag decides between removal and wrap-around.
 */
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudMovement.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"

void RorozaRarudMovement::Update() {
    if (RorozaRarudGameManager::isPause) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.x -= speed * Engine::Time::DeltaTime();
    p.z = 0.0f;
    if (p.x <= end) {
        if (CompareTag("Finish")) {
            Engine::Destroy(GetGameObject());
            return;
        }
        // The overshoot is dropped: with the default range, an x of -6.1 goes back to exactly 6.
        p.x = start;
    }
    t->SetPosition(p);
}
