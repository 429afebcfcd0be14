#pragma once

namespace Engine {

// The size of the screen in pixels, as the render layer sees it. EngineRender does not link the platform
// layer, so the app copies the device's screen size here at start-up and whenever it changes (rotation,
// window resize); tests set it directly. Cameras turn their viewport rects into pixels with it.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width();
    static int Height();
    // Sizes below 1 are raised to 1, so aspect ratios stay finite.
    static void SetSize(int width, int height);
};

}  // namespace Engine
