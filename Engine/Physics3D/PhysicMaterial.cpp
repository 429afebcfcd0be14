/*
 * Picks one value for a contact from its two colliders' material values, and holds the shared
 * fallback material.
 */
#include "Engine/Physics3D/PhysicMaterial.h"

#include <algorithm>

namespace Engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Enum order is priority: 0.6 with Average against 0.2 with Minimum takes Minimum, giving 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return (a + b) * 0.5f;
    }
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material("Default");
    return material;
}

}  // namespace Engine
