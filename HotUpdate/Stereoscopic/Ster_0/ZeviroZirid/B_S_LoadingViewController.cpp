/*
 * Fills the loading view's text and picture, skipping whichever handle is empty.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_LoadingViewController.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void B_S_LoadingViewController::SetLoadingText(const std::string& text) {
    if (Engine::Text* t = loadingTxt.Get()) t->SetText(text);
}

void B_S_LoadingViewController::SetLoadingSprite(std::shared_ptr<Engine::Sprite> picture) {
    if (Engine::Image* i = loadingImg.Get()) {
        i->SetSprite(std::move(picture));
        // White shows the picture in its own colors, whatever tint the image had before.
        i->SetColor(Engine::Color::white);
    }
}
