#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/Physics2D/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace Engine {

class Collider2D;

// The 2D world of the current runtime, for game code. Queries see the poses of the last fixed step, plus pending
// shape changes (SyncTransforms also places objects code has moved since). Every query takes a layer mask (bit n
// for layer n) and returns results in a stable order: nearest first, ties (and overlaps) by collider creation order.
// Casts start at `origin` and run `distance` along `direction` (normalised here); an unlimited cast stops at
// kMaxCastDistance.
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr float kMaxCastDistance = 100000.0f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Triggers answer queries (default true).
    static bool QueriesHitTriggers;
    // A ray or cast that starts inside a collider hits it at distance 0 (default true).
    static bool QueriesStartInColliders;

    // Per world, default (0, -9.81). It stays as set across scene loads.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static void SyncTransforms();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = AllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = AllLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = AllLayers);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    // A box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);

    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = Infinity,
                                int layerMask = AllLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = Infinity, int layerMask = AllLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   int layerMask = AllLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Infinity, int layerMask = AllLayers);
};

}  // namespace Engine
