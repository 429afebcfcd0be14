/*
 * Fills dropdowns, runs the resend countdown on a button and turns textures into sprites,
 * accepting null for each widget or texture.
 */
#include "Scripts/Tools/UIUtility.h"

#include "Engine/Core/Handle.h"

void UtilityTool::UIUtility::SetDropdown(Engine::Dropdown* dropdown, const std::vector<std::string>& strings) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(strings);
}

namespace {
// Gives the button back, usable and reading "获取验证码", when the routine's frame goes, whether the count ran
// out or the routine was stopped with its owner.
struct CountdownGuard {
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Text> text;
    ~CountdownGuard() {
        if (button.Alive()) button->SetInteractable(true);
        if (text.Alive()) text->SetText("获取验证码");
    }
};
}  // namespace

Engine::Routine UtilityTool::UIUtility::CodeCountdown(Engine::Button* bCode, Engine::Text* tCode) {
    Engine::Handle<Engine::Button> button(bCode);
    Engine::Handle<Engine::Text> text(tCode);
    // A local of the coroutine lives in its frame, so the destructor runs on co_return and also
    // when a suspended frame is destroyed.
    CountdownGuard guard{button, text};
    int count = 60;
    if (button) button->SetInteractable(false);
    if (text) text->SetText("60");
    for (;;) {
        co_await Engine::Seconds(1.0);
        --count;
        if (count == 0) co_return;
        // The handle is tested anew each second because the text may have been destroyed during
        // the wait.
        if (text) text->SetText(std::to_string(count));
    }
}

std::shared_ptr<Engine::Sprite> UtilityTool::UIUtility::TextureToSprite(std::shared_ptr<Engine::Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read before the move below empties the pointer.
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Engine::Sprite::Create(std::move(texture), Engine::Rect{0, 0, w, h}, {0.5f, 0.5f});
}
