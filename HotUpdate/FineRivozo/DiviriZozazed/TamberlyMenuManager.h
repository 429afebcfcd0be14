#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tamberly {

// The menu scene's two game kinds: only the first tap counts; it stores the kind for every mode and enters the
// mode's game scene half a second later.
class TamberlyMenuManager : public Engine::Component {
public:
    static constexpr float kStartDelay = 0.5f;

    std::shared_ptr<Engine::AudioClip> menuTap;
    Engine::Handle<Engine::AudioSource> audioSource;
    bool canTap = true;

    void Start() override;

    void ClickOnEscapeButton();
    void ClickOnSurvivalButton();
    void StartGameDelayed();

private:
    void Choose(int kind);
};

}  // namespace Tamberly
