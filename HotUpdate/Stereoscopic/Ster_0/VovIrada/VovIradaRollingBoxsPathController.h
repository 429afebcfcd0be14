#pragma once

#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRotateRirection.h"

namespace Engine {
class MeshRenderer;
}

// Boxes that tip over their edges, two rolls out, four back and two out again per cycle, so each cycle ends where
// it began; hidden in mid-roll, they stand on their recorded places again when next shown.
class VovIradaRollingBoxsPathController : public VovIradaPathDecorations {
public:
    // Turns per second of a roll.
    static constexpr float kStepsPerSecond = 30.0f;

    std::vector<Engine::Handle<Engine::GameObject>> rollingBoxs;
    float minRotatingTime = 1.0f, maxRotatingTime = 2.0f;
    VovIradaRotateRirection rotateDirection = VovIradaRotateRirection::LEFT;
    std::vector<Engine::Vector3> listOriginalPos, listOriginalAngles;
    Engine::Handle<Engine::MeshRenderer> render;
    bool isRotating = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return rollingBoxs; }
    void Place(Engine::GameObject&) override {}

private:
    Engine::Routine RotatingBoxs();
    // One roll of every box by `angle` degrees over `rotateTime` (ceil(rotateTime * 30) turns, one a frame), about
    // its lower edge on the `left` or right side: the pivots are taken, the first turn made and the count returned.
    int DoRotate(bool left, float angle, float rotateTime);
    // The remaining turns are steps 1 .. count - 1; the frame after the last, the boxes are rounded onto their grid.
    void Turn();
    void EndRoll();

    std::vector<Engine::Vector3> _pivots;
    Engine::Vector3 _axis;
    float _stepAngle = 0.0f;
};
