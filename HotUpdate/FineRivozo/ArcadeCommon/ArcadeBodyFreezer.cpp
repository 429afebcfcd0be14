/*
 * Keeps a list of stopped bodies with the velocities they had, so that a freeze can be undone
 * later. Both the list overload and FreezeAllUnder end in the single-body Freeze, which alone adds
 * entries; Restore walks the list and then empties it. IsHolding and StoredVelocity share one
 * linear search by handle.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBodyFreezer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/Rigidbody2D.h"

#include <algorithm>

void ArcadeBodyFreezer::Freeze(Engine::Rigidbody2D* body) {
    if (!body || IsHolding(body)) return;
    // The velocities have to be read before the setters below zero them: a body moving at (3, 4)
    // is stored with (3, 4) and then stopped.
    _held.push_back({Engine::Handle<Engine::Rigidbody2D>(body), body->Velocity(), body->AngularVelocity()});
    body->SetVelocity(Engine::Vector2::zero);
    body->SetAngularVelocity(0.0f);
}

void ArcadeBodyFreezer::Freeze(const std::vector<Engine::Rigidbody2D*>& bodies) {
    for (Engine::Rigidbody2D* body : bodies) Freeze(body);
}

void ArcadeBodyFreezer::FreezeAllUnder(const Engine::GameObject* root) {
    if (root) Freeze(root->GetComponentsInChildren<Engine::Rigidbody2D>(true));
}

void ArcadeBodyFreezer::Restore() {
    for (const Held& h : _held) {
        if (Engine::Rigidbody2D* body = h.Body.Get()) {
            body->SetVelocity(h.Velocity);
            body->SetAngularVelocity(h.AngularVelocity);
        }
    }
    _held.clear();
}

bool ArcadeBodyFreezer::IsHolding(const Engine::Rigidbody2D* body) const {
    return StoredVelocity(body).has_value();
}

std::optional<Engine::Vector2> ArcadeBodyFreezer::StoredVelocity(const Engine::Rigidbody2D* body) const {
    if (!body) return std::nullopt;
    auto it = std::find_if(_held.begin(), _held.end(), [body](const Held& h) { return h.Body.Get() == body; });
    if (it == _held.end()) return std::nullopt;
    return it->Velocity;
}
