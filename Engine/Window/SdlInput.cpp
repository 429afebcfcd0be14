/*
 * Translates SDL events into calls on InputState and EventSystem. Handle sorts events by type,
 * converts positions with the sizes last given to SetSizes, and returns false for types it does
 * not deal with. The finger map lasts from finger down to finger up, so a touch keeps one small id
 * throughout. FollowTextFocus sets the flag that decides whether Handle passes typed text on.
 */
#include "Engine/Window/SdlInput.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

#include <algorithm>

namespace Engine {

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // The window sizes are divisors in WindowToPixels, so a size of zero is raised to 1.
    _windowW = std::max(windowWidth, 1);
    _windowH = std::max(windowHeight, 1);
    _drawableW = std::max(drawableWidth, 1);
    _drawableH = std::max(drawableHeight, 1);
}

Vector2 SdlInput::WindowToPixels(float x, float y) const {
    // With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200.
    const float sx = static_cast<float>(_drawableW) / static_cast<float>(_windowW);
    const float sy = static_cast<float>(_drawableH) / static_cast<float>(_windowH);
    // Row y counted from the top is row (height - 1 - y) counted from the bottom.
    return {x * sx, static_cast<float>(_drawableH) - 1.0f - y * sy};
}

int SdlInput::FingerIndex(SDL_FingerID finger, bool allocate) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // Tries ids upwards from 0 until no held finger has it: with 0 and 2 in use, the next finger
    // gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
    _fingers.emplace(finger, id);
    return id;
}

bool SdlInput::Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so a held key is injected as one press. Text fields still
            // get repeated characters through SDL_TEXTINPUT.
            if (e.key.repeat) return true;
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) input.InjectKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            if (_textActive) EventSystem::InjectText(e.text.text);
            return true;
        case SDL_MOUSEMOTION:
            // Touches already arrive as fingers; SDL's mouse copy of them would press the pointer twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.InjectMouseMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The engine's numbers are 0 left, 1 right and 2 middle, unlike SDL's. Further buttons
            // count as handled but inject nothing.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            input.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float dy = static_cast<float>(e.wheel.y);
            float dx = static_cast<float>(e.wheel.x);
            // SDL reports flipped wheels with both signs reversed; negating them gives one
            // convention for each device.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            input.InjectScroll({dx, dy});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as 0 to 1 from the top left, so they scale by the
            // drawable alone: y = 0.25 in a height of 1200 becomes 900.
            const Vector2 p{e.tfinger.x * static_cast<float>(_drawableW),
                            (1.0f - e.tfinger.y) * static_cast<float>(_drawableH)};
            // A new id is given out on finger down only. Motion or release of an unknown finger is
            // consumed without a touch.
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            TouchPhase phase = TouchPhase::Moved;
            if (e.type == SDL_FINGERDOWN) phase = TouchPhase::Began;
            if (e.type == SDL_FINGERUP) {
                phase = TouchPhase::Ended;
                // The id was already read above, so the release still carries it while the number
                // becomes free for the next finger.
                _fingers.erase(e.tfinger.fingerId);
            }
            input.InjectTouch(id, phase, p);
            return true;
        }
        default:
            return false;
    }
}

// Text is wanted while the selected object has a focused InputField that is not read-only. No
// event system or no selection means no text.
void SdlInput::FollowTextFocus() {
    bool want = false;
    if (EventSystem* es = EventSystem::Current()) {
        if (GameObject* selected = es->CurrentSelectedGameObject()) {
            if (auto* field = selected->GetComponent<InputField>()) want = field->IsFocused() && !field->ReadOnly;
        }
    }
    // SDL is called on a change only, though this runs each frame.
    if (want == _textActive) return;
    _textActive = want;
    if (want) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    // Letters, digits and function keys are mapped by offset, which needs KeyCode to list each run
    // in the same unbroken order as SDL.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        // Handle injects nothing for None.
        default:
            return KeyCode::None;
    }
}

}  // namespace Engine
