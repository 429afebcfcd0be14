#pragma once

namespace Pellmire {

// One wall of the shaft: where a spike on it stands and which way it points.
struct xDirection {
    // x of a spike on this wall.
    float minX = 0.0f;
    // x scale of a spike on this wall, so that it points away from the wall.
    float _scaleX = 1.0f;
};

}  // namespace Pellmire
