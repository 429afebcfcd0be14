#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Render/Renderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A ribbon behind a moving object. While emitting it records the object's world position once per frame
// (LateUpdate, after the frame's movement) and drops points older than Time seconds of game time. Width and
// colour run from Start at the newest point to End at the oldest.
class TrailRenderer : public Renderer {
public:
    // Seconds a point lives.
    float Time = 5.0f;
    bool Emitting = true;
    Color StartColor = Color::white;
    Color EndColor = Color::white;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    // A new point needs to be at least this far from the last one (0: one point each frame).
    float MinVertexDistance = 0.0f;

    void Clear();
    int PositionCount() const { return static_cast<int>(_points.size()); }
    // Index 0 is the oldest point.
    Vector3 GetPosition(int index) const;
    std::vector<Vector3> GetPositions() const;
    // Adds a point now, as if the object had passed there.
    void AddPosition(Vector3 position);
    // t from 0 (newest) to 1 (oldest).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // The points' box, grown by half the wider end.
    Bounds WorldBounds() const override;
    bool HasContent() const override { return _points.size() >= 2; }

    void LateUpdate() override;

protected:
    const char* DefaultShaderName() const override { return "Sprites/Default"; }

private:
    struct Point {
        Vector3 position;
        int64_t bornUs;
    };
    void DropExpired(int64_t nowUs);

    // A bound on the points reserved at once, against a long Time at a tiny frame time.
    static constexpr float kMostReserved = 16384.0f;

    // Oldest first. A vector whose expired front is cut in one move: a steady trail reuses its storage, where a
    // deque would take a new block every few points.
    std::vector<Point> _points;
};

}  // namespace Engine
