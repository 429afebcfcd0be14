#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

class ImageSwiper;

// One page indicator of the image carousel: selImg shows while its picture is the current one, unselImg otherwise,
// each scaled in and out over the carousel's glide time. Tapping it (the Button on its own object, which it
// answers itself) glides the carousel to its picture.
class TipNode : public Engine::Component {
public:
    static constexpr float DefaultTweenSeconds = 0.4f;

    Engine::Handle<Engine::GameObject> selImg;
    Engine::Handle<Engine::GameObject> unselImg;
    // The content child this indicator stands for.
    Engine::Handle<Engine::GameObject> refItem;
    Engine::Handle<ImageSwiper> imageSwiper;

    void Click();
    void Selected();
    void Unselected();

    void Awake() override;
    // A clone's button carries the template's listener, which would tap the template: it is swapped for its own.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float TweenSeconds() const;

    int _clickListener = 0;
};
