/*
 * Puts the pictures of revealed values on images, either one still grey picture or two win frames
 * swapped by an endless routine. Both ways switch the image's object on, and neither switches it
 * off again.
 */
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicNumberAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"

void SymbolicNumberAnim::ShowFailNum(int number, Engine::Image* image) const {
    if (!image) return;
    if (number >= 0 && size_t(number) < SymbolicFailNumbers.size())
        image->SetSprite(SymbolicFailNumbers[size_t(number)]);
    image->GetGameObject()->SetActive(true);
}

std::shared_ptr<Engine::Sprite> SymbolicNumberAnim::Frame(int number, int frame) const {
    // Value 7 with frame 1 gives entry 15.
    const size_t i = size_t(2 * number + frame);
    return number >= 0 && i < SymbolicWinNumbers.size() ? SymbolicWinNumbers[i] : nullptr;
}

Engine::Routine SymbolicNumberAnim::ShowWinNum(int number, Engine::Handle<Engine::Image> image) {
    if (Engine::Image* i = image.Get()) i->GetGameObject()->SetActive(true);
    for (int frame = 0;; frame ^= 1) {
        // Fetched again after each wait, since the image may be destroyed in between; the routine
        // then ends.
        Engine::Image* i = image.Get();
        if (!i) co_return;
        i->SetSprite(Frame(number, frame));
        co_await Engine::Seconds(kBlinkSeconds);
    }
}
