/*
 * Computes float lengths and distances for integer vectors, and converts float vectors to integer
 * ones by applying the matching Mathf rounding to each component on its own.
 */
#include "Engine/Core/Math/Vector3Int.h"

#include "Engine/Core/Math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector3Int::Magnitude() const {
    return std::sqrt(static_cast<float>(SqrMagnitude()));
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b) {
    // The subtraction is done in int: from (1, 2, 3) to (4, 6, 3) it gives (-3, -4, 0), so the
    // distance is 5.
    return (a - b).Magnitude();
}

Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}
Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

std::ostream& operator<<(std::ostream& os, Vector3Int v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
