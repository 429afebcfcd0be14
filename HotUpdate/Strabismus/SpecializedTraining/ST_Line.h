#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

// One line layout: its points in training order and its progress bar.
class ST_Line : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Transform>> LineStar;
    Engine::Handle<Engine::Image> IM_Zhu;
};
