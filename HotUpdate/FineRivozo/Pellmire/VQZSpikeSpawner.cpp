/*
 * Keeps a fixed set of spikes and bonus items going round as an endless course. Start lays out the
 * spikes, then each spike that enters the trigger is moved above lastObject, sometimes with a
 * bonus item slipped in before it. Placements build on shared state: lastObject gives the height
 * to build on, lastDirection the previous wall, and IsLastObjColorChanger the gap to use.
 */
#include "HotUpdate/FineRivozo/Pellmire/VQZSpikeSpawner.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"

#include <string>

namespace Pellmire {

void VQZSpikeSpawner::Start() {
    PlaceAll();
}

// Reads lastDirection but leaves it to the caller to update once the gap is chosen. With last wall
// 1 and count 0, drawing 1 raises the count to 1 and stays; drawing 1 again raises it to 2 and
// turns the result into 0.
int VQZSpikeSpawner::ChooseDirection() {
    currentDirection = Engine::Random::RangeExclusive(0, 2);
    if (currentDirection == lastDirection) {
        // A forced change keeps the count, so the spike after it changes wall again.
        if (++directionCount > 1) currentDirection = 1 - currentDirection;
    } else {
        directionCount = 0;
    }
    return currentDirection;
}

// Takes the object's present height, not the one it was placed at, so gaps hold while the course
// moves. Heights are local, so spikes and bonus items need the same parent space.
float VQZSpikeSpawner::LastHeight() const {
    const Engine::GameObject* last = lastObject.Get();
    return last ? last->GetTransform()->LocalPosition().y : startingPos;
}

void VQZSpikeSpawner::Put(Engine::GameObject* go, float x, float y, float scaleX) {
    Engine::Transform* t = go->GetTransform();
    finalPosition = {x, y, 0.0f};
    t->SetLocalPosition(finalPosition);
    _scale = t->LocalScale();
    _scale.x = scaleX;
    t->SetLocalScale(_scale);
}

void VQZSpikeSpawner::PlaceAll() {
    for (size_t i = 0; i < _obstacles.size(); ++i) {
        Engine::GameObject* spike = _obstacles[i].Get();
        if (!spike) continue;
        const int wall = ChooseDirection();
        float height = startingPos;
        if (i > 0) {
            height = LastHeight() + (wall == lastDirection ? Engine::Random::Range(kSameWallStartMin, maxY)
                                                           : Engine::Random::Range(minY, maxY));
        }
        Put(spike, xDir[static_cast<size_t>(wall)].minX, height, xDir[static_cast<size_t>(wall)]._scaleX);
        lastDirection = wall;
        lastObject = Engine::Handle<Engine::GameObject>(spike);
    }
    lastObsIndex = static_cast<int>(_obstacles.size()) - 1;
}

void VQZSpikeSpawner::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* go = other.GetGameObject();
    if (go && go->Name().find("Spike") != std::string::npos) Recycle(go);
}

void VQZSpikeSpawner::Recycle(Engine::GameObject* spike) {
    _randObstacle = Engine::Random::RangeExclusive(1, 100);
    // Multiples of 5 from 1 to 99 come up 19 times in 99, so roughly one spike in five brings a
    // bonus. The item must be placed first, because PlaceSpike builds on lastObject.
    if (_randObstacle % 5 == 0) PlaceBonusItem();
    PlaceSpike(spike);
}

void VQZSpikeSpawner::PlaceBonusItem() {
    if (BonusItems.empty()) return;
    const float x = Engine::Random::RangeExclusive(0, 2) == 0 ? kBonusX : -kBonusX;
    const float height = LastHeight() + Engine::Random::Range(kBonusGapMin, kBonusGapMax);
    Engine::GameObject* item = BonusItems[static_cast<size_t>(lastClrChngrIndex)].Get();
    // The index moves on before the null check, so a dead entry is passed over next time instead
    // of blocking the rotation.
    lastClrChngrIndex = (lastClrChngrIndex + 1) % static_cast<int>(BonusItems.size());
    if (!item) return;
    item->GetTransform()->SetLocalPosition({x, height, 0.0f});
    item->GetTransform()->SetLocalScale({x > 0.0f ? kBonusScale : -kBonusScale, kBonusScale, kBonusScale});
    item->SetActive(true);
    lastObject = Engine::Handle<Engine::GameObject>(item);
    IsLastObjColorChanger = true;
}

void VQZSpikeSpawner::PlaceSpike(Engine::GameObject* spike) {
    const int wall = ChooseDirection();
    float gap = 0.0f;
    // A bonus item below takes precedence over the wall comparison: with the item at 20 and a gap
    // of 6, the spike lands at 26.
    if (IsLastObjColorChanger) {
        gap = Engine::Random::Range(kAfterBonusMin, kAfterBonusMax);
    } else if (wall == lastDirection) {
        gap = Engine::Random::Range(minY, maxY);
    } else {
        gap = Engine::Random::Range(kOtherWallMin, kOtherWallMax);
    }
    IsLastObjColorChanger = false;
    const xDirection& dir = xDir[static_cast<size_t>(wall)];
    Put(spike, dir.minX, LastHeight() + gap, dir._scaleX);
    lastObject = Engine::Handle<Engine::GameObject>(spike);
    lastDirection = wall;
    for (size_t i = 0; i < _obstacles.size(); ++i) {
        if (_obstacles[i].Get() == spike) lastObsIndex = static_cast<int>(i);
    }
}

}  // namespace Pellmire
