#pragma once

#include "Engine/Core/Input.h"
#include "Engine/Render/Texture.h"
#include "Engine/Window/GlApi.h"
#include "Engine/Window/SdlInput.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string Title = "Lumora";
    // The landscape size; a portrait device swaps the two.
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
    bool VSync = true;
    bool Hidden = false;
    // Scale the window down (keeping its aspect) when it does not fit the desktop's usable area.
    bool FitToDesktop = true;
    // Follow the device's orientation while open (a game that asks for portrait gets a tall window).
    bool FollowOrientation = true;
};

// The desktop window with its GL context (3.3 core, else GLES 3.0), vsync, and the SDL event pump. The drawable
// size is the screen size: it goes to Screen::SetSize and to the current device whenever it changes. Without a
// display use SDL_VIDEODRIVER=offscreen (EGL, no X server) or an Xvfb server.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Why no window can open in this environment (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER), or empty.
    static std::string DisplayProblem();

    // False with the reason in Error().
    bool Open(const WindowSettings& settings = {});
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    const std::string& Error() const { return _error; }

    // Drains SDL's queue: input into `input`, resizes, orientation changes and the close button. Once per frame,
    // before the runtime's step.
    void PumpEvents(InputState& input);
    bool CloseRequested() const { return _closeRequested; }
    void SwapBuffers();

    int DrawableWidth() const { return _drawableW; }
    int DrawableHeight() const { return _drawableH; }
    // The window's size in SDL units (the drawable follows).
    void SetSize(int width, int height);

    // The back buffer as drawn so far this frame (call before SwapBuffers), rows bottom to top, opaque.
    std::shared_ptr<Texture2D> ReadPixels() const;
    bool SaveScreenshot(const std::string& pngPath) const;

    const GlApi& Gl() const { return _gl; }
    bool IsGles() const { return _gl.Gles; }
    // "<version> | <renderer>" of the context.
    const std::string& ContextDescription() const { return _description; }
    SDL_Window* NativeHandle() const { return _window; }
    SdlInput& Input() { return _input; }

private:
    bool CreateContext();
    void SyncScreen();
    void ApplyOrientation(bool force);
    void Fit(int& width, int& height) const;

    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoInit = false;
    GlApi _gl;
    SdlInput _input;
    std::string _error;
    std::string _description;
    int _drawableW = 0;
    int _drawableH = 0;
    bool _closeRequested = false;
    int _orientation = -1;
};

}  // namespace Engine
