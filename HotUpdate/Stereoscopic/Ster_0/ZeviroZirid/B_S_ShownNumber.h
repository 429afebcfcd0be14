#pragma once

namespace Engine {
class Text;
}

// A number shown in a text that the views refresh each frame: the text is written only when the number changes, so
// a frame that changes nothing writes nothing.
class B_S_ShownNumber {
public:
    void Show(Engine::Text* text, int value);
    // The stored total coins, read through the hub (0 without one).
    static int TotalCoins();

private:
    int _shown = -1;
    bool _written = false;
};
