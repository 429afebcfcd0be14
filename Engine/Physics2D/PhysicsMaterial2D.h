#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// Surface values shared by colliders (and bodies, whose colliders inherit it). Colliders see an edit at the next
// fixed step: the version counter tells them their shapes are out of date.
// Pairs mix as the solver does: friction is the geometric mean of both sides, bounciness the larger of both.
class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string name, float friction, float bounciness)
        : Name(std::move(name)), _friction(friction), _bounciness(bounciness) {}

    std::string Name;

    float Friction() const { return _friction; }
    void SetFriction(float friction) {
        _friction = friction;
        ++_version;
    }
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness) {
        _bounciness = bounciness;
        ++_version;
    }
    uint32_t Version() const { return _version; }

    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

private:
    float _friction = kDefaultFriction;
    float _bounciness = kDefaultBounciness;
    uint32_t _version = 0;
};

}  // namespace Engine
