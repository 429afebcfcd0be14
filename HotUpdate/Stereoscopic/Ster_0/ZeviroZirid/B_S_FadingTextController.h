#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"

#include <string>

namespace Engine {
class TextMesh;
}

// The text over a broken block: it rises 5 units at the given speed while fading out, then hides.
class B_S_FadingTextController : public Engine::Component {
public:
    static constexpr float kRise = 5.0f;

    Engine::Handle<Engine::TextMesh> textMesh;

    void OnCloned(const Engine::CloneMap& map) override;
    void SetTextAndMoveUp(const std::string& text, float movingUpSpeed, Engine::Color textColor);

private:
    Engine::Routine CRMoveUp(float time, Engine::Color color);
};
