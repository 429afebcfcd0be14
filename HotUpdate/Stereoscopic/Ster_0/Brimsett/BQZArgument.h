#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <array>

namespace Engine {
class Transform;
}

namespace BrimsettGame {

// What an operation called by name is handed: nothing, one number, a point, a transform (the toucher's) or the four
// arena limits. An operation ignores a call whose argument is not of its kind; one that takes none ignores any.
struct BQZArgument {
    enum class Kind { None, Number, Point, Transform, Limits };

    Kind kind = Kind::None;
    float number = 0.0f;
    Engine::Vector3 point{0.0f, 0.0f, 0.0f};
    Engine::Transform* transform = nullptr;
    std::array<float, 4> limits{};

    static BQZArgument Number(float value) {
        BQZArgument a;
        a.kind = Kind::Number;
        a.number = value;
        return a;
    }
    static BQZArgument Point(Engine::Vector3 value) {
        BQZArgument a;
        a.kind = Kind::Point;
        a.point = value;
        return a;
    }
    static BQZArgument Of(Engine::Transform* value) {
        BQZArgument a;
        a.kind = Kind::Transform;
        a.transform = value;
        return a;
    }
    static BQZArgument Limits(const std::array<float, 4>& value) {
        BQZArgument a;
        a.kind = Kind::Limits;
        a.limits = value;
        return a;
    }
    // The number as the whole number the integer operations take (the fraction dropped, toward zero).
    int Whole() const { return static_cast<int>(number); }
};

}  // namespace BrimsettGame
