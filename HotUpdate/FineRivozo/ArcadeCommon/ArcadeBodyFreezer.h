#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

// Pause for objects moved by 2D physics. The games pause by state and leave the time scale alone, so the solver
// keeps stepping: a body that should stand still has to be stopped, and given its velocity back at resume.
// ArcadeFlow holds one for Pause/Resume; a game with a pause flag instead of a state uses one directly:
//
//   _freezer.FreezeAllUnder(ballParent);   // settings button
//   _freezer.Restore();                    // continue button
//   _freezer.Clear();                      // restart: the run's old velocities must not come back
//
// Linear and angular velocities are kept per body. Freezing a body already held keeps its first velocity, so a
// second press of the pause button cannot store the zero. Bodies destroyed meanwhile are skipped at restore.
// Only velocities are touched: a body under gravity still falls while frozen, so movers of the arcade games run with
// a gravity scale of 0.
class ArcadeBodyFreezer {
public:
    void Freeze(Engine::Rigidbody2D* body);
    void Freeze(const std::vector<Engine::Rigidbody2D*>& bodies);
    // Every body on `root` and below it, inactive ones included (a hidden ball keeps its velocity too).
    void FreezeAllUnder(const Engine::GameObject* root);
    // Gives every held body its stored velocities and forgets them all.
    void Restore();
    // Forgets the stored velocities without touching any body.
    void Clear() { _held.clear(); }

    bool IsHolding(const Engine::Rigidbody2D* body) const;
    std::optional<Engine::Vector2> StoredVelocity(const Engine::Rigidbody2D* body) const;
    size_t Count() const { return _held.size(); }

private:
    struct Held {
        Engine::Handle<Engine::Rigidbody2D> Body;
        Engine::Vector2 Velocity;
        float AngularVelocity = 0.0f;
    };

    std::vector<Held> _held;
};
