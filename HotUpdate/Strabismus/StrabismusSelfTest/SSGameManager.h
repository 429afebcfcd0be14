#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerBase.h"

#include <vector>

namespace Engine {
class Image;
class Toggle;
}  // namespace Engine

// The flat self-test: the clock pictures in an interface image, the points as toggles on the clock frame.
class SSGameManager : public SSGameManagerBase {
public:
    Engine::Handle<Engine::Image> TimeManger;
    // At least 13; step k of a run lights point k.
    std::vector<Engine::Handle<Engine::Toggle>> LevelToggles;

protected:
    Engine::Routine StartTimeRun() override;
    Engine::Routine WaitEyelLevel() override;
    void ShrinkLevelGame() override;
    void PlacePoint(size_t k, Engine::Vector2 screenPoint) override;

private:
    void ShowClock(size_t k);
    void TurnOn(size_t k);
};
