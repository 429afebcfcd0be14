/*
 * Hands out grid cells and takes them back switched off, copying the template only when the queue
 * has no usable cell.
 */
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Pool.h"

#include "Engine/Core/Runtime.h"

Engine::GameObject* EyeChallenge_Pool::Take() {
    while (!Pool.empty()) {
        Engine::GameObject* cell = Pool.front().Get();
        Pool.pop_front();
        // A queued handle that yields null is dropped and the next one is tried.
        if (cell) {
            cell->SetActive(true);
            return cell;
        }
    }
    const Engine::GameObject* original = Item.Get();
    if (!original) return nullptr;
    Engine::GameObject* cell = Engine::Instantiate(*original, GetTransform());
    cell->SetActive(true);
    return cell;
}

void EyeChallenge_Pool::Return(Engine::GameObject* cell) {
    if (!cell) return;
    cell->SetActive(false);
    Pool.push_back(Engine::Handle<Engine::GameObject>(cell));
}
