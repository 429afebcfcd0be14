#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// How the two values of a contact are combined. When the two sides ask for different modes, the higher one in
// this order wins: Maximum over Multiply over Minimum over Average.
enum class PhysicMaterialCombine : uint8_t { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface values of a collider, shared between colliders through shared_ptr. The solver has one friction
// coefficient per contact, so the combined dynamic friction is used for sliding and resting alike; StaticFriction
// is kept for code that reads it.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : Name(std::move(name)) {}

    std::string Name;
    float DynamicFriction = 0.6f;
    float StaticFriction = 0.6f;
    float Bounciness = 0.0f;
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
    // The values a collider without a material uses.
    static const PhysicMaterial& Default();
};

}  // namespace Engine
