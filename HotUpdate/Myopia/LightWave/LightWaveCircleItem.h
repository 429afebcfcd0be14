#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/UI/Image.h"

#include <array>

// One circle of the light waves: it shows the first of its three colours when created and the next at each colour
// change, which the circle itself calls every ChangeSeconds (scene data; 0 never).
class LightWaveCircleItem : public Engine::Component {
public:
    std::array<Engine::Color, 3> Colors{Engine::Color::white, Engine::Color::white, Engine::Color::white};
    Engine::Handle<Engine::Image> image;
    int index = 0;
    float ChangeSeconds = 0.0f;

    void Awake() override;
    void Update() override;
    void ChangeColorEvent();

    // A copy made with its tree colours its own image.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _sinceChange = 0.0f;
};
