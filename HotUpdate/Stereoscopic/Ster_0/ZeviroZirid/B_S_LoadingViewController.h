/*
 * Declares the loading view, which keeps no progress of its own and shows what its setters are
 * given.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

// The loading view: its text and picture.
class B_S_LoadingViewController : public Engine::Component {
public:
    Engine::Handle<Engine::Text> loadingTxt;
    Engine::Handle<Engine::Image> loadingImg;

    // Empty because showing the view needs no preparation.
    void OnShow() {}
    void SetLoadingText(const std::string& text);
    void SetLoadingSprite(std::shared_ptr<Engine::Sprite> picture);
};
