#pragma once

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace Engine

// One cell of a grid: its button image, the tinted picture, the two frames and the animator whose clips blink the
// picture and the frames. The clips' end events are BlinkEnd (hides the red frame) and GreenBlinkEnd (stops the
// animator, so the green frame stays).
class EyeChallenge_Grid : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* kIconBlink = "IsIconBlink";
    static constexpr const char* kGreenBlink = "GreenBlink";
    static constexpr const char* kBlink = "Blink";
    static constexpr float kMaxBlinkDelay = 2.0f;

    Engine::Handle<Engine::Image> Item;
    Engine::Handle<Engine::Image> _skin;
    Engine::Handle<Engine::GameObject> Frame_green;
    Engine::Handle<Engine::GameObject> Frame_red;
    Engine::Handle<Engine::Animator> Ani;
    int _diff = 0;
    int _i = 0;
    int _j = 0;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    bool OnAnimationEvent(const std::string& name, const Engine::AnimationEventArgs& args) override;

    // Makes the cell ready for a new board: white images, the picture tinted `tint`, frames hidden, tappable, and
    // the blinking of `difficulty` (none, at once, or after a delay drawn from 0 to 2 s).
    void Deal(int row, int column, int difficulty, std::shared_ptr<Engine::Sprite> picture, Engine::Color tint);
    void ShowRight();
    void ShowWrong();
    // Cancels a pending blink start (the cell goes back to its pool, or the game stops).
    void StopPending();
    bool Tappable() const;

    void BlinkEnd();
    void GreenBlinkEnd();

private:
    void StartIconBlink();
    Engine::Button* ItemButton() const;
};
