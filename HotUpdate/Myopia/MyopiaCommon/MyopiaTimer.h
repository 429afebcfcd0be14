#pragma once

namespace Engine {
class Text;
}

// The training timer of the myopia trainings: seconds trained, and the seconds left as a whole number on a text,
// written only when that number changes, so the frames between build no text.
class MyopiaTimer {
public:
    // `timer` grows by `dt`; the text (when there is one) shows `trainTime` minus the whole seconds of `timer`, in
    // shortest form. True once `timer` has reached `trainTime`.
    bool Advance(float& timer, float dt, float trainTime, Engine::Text* text);

private:
    int _shown = -1;
};
