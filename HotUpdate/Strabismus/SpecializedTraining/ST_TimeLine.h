#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_Line.h"

#include <vector>

// The line layouts the line dropdown chooses from.
class ST_TimeLine : public Engine::Component {
public:
    std::vector<Engine::Handle<ST_Line>> sT_Lines;
};
