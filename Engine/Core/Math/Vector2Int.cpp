/*
 * Lengths, float-to-grid conversions and text output for Vector2Int; the conversions apply the
 * Mathf rounding functions to each component.
 */
#include "Engine/Core/Math/Vector2Int.h"

#include "Engine/Core/Math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector2Int::Magnitude() const {
    // The sum of squares is formed in int first, so the range limit of SqrMagnitude applies here
    // and in Distance.
    return std::sqrt(static_cast<float>(SqrMagnitude()));
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
    return (a - b).Magnitude();
}

Vector2Int Vector2Int::FloorToInt(Vector2 v) {
    // Floors instead of truncating: -0.5 becomes -1, not 0.
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}
Vector2Int Vector2Int::CeilToInt(Vector2 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
}
Vector2Int Vector2Int::RoundToInt(Vector2 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

std::ostream& operator<<(std::ostream& os, Vector2Int v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace Engine
