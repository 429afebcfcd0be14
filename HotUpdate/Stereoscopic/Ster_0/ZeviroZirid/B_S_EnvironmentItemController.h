#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace Engine

// One environment of the list: its price and lock until bought (a free one is never locked), and the choice that
// enters the run there through the loading scene with the environment's picture.
class B_S_EnvironmentItemController : public Engine::Component {
public:
    std::string environmentName;
    int unlockPrice = 500;
    int environmentIndex = 0;
    Engine::Handle<Engine::GameObject> lockPanel;
    Engine::Handle<Engine::Button> unlockBtn;
    Engine::Handle<Engine::Text> unlockPriceTxt;
    std::shared_ptr<Engine::Sprite> background;

    void Start() override;
    void UnlockBtn();
    void SelectBtn();

    bool IsUnlocked() const;

private:
    Engine::Routine CRCheckPrice();
};
