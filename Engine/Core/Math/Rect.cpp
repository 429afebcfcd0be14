/*
 * The out-of-line parts of Rect: turning a point into fractions of the width and height, and text
 * output.
 */
#include "Engine/Core/Math/Rect.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Math/Mathf.h"

#include <ostream>

namespace Engine {

Vector2 Rect::PointToNormalized(Vector2 p) const {
    // Each axis is independent: p.x = 15 with x = 10 and width = 20 gives 0.25.
    return {Mathf::InverseLerp(x, x + width, p.x), Mathf::InverseLerp(y, y + height, p.y)};
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << Format::Shortest(r.x) << ", y:" << Format::Shortest(r.y)
              << ", width:" << Format::Shortest(r.width) << ", height:" << Format::Shortest(r.height) << ')';
}

}  // namespace Engine
