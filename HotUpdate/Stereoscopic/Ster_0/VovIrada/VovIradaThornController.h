#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaLerpType.h"

// A thorn: invisible (scale 0) whenever it is shown, it springs up to its size along its curve once the flyer comes
// within its distance, and stays.
class VovIradaThornController : public Engine::Component {
public:
    void OnEnable() override;
    void Grow(float distance, Engine::Vector3 newScale, float scalingTime, VovIradaLerpType lerpType);

private:
    Engine::Routine Growing(float distance, Engine::Vector3 newScale, float scalingTime, VovIradaLerpType lerpType);
};
