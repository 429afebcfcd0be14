/*
 * Owns an SDL window with its GL context and keeps the engine's screen size in step with it. Open
 * builds the video subsystem, window and context in that order, and Close takes them down in
 * reverse, also after a failed Open. PumpEvents handles quit and window events itself and passes
 * the others to SdlInput. Size changes go through SyncScreen, which updates the input mapping,
 * Screen and Device.
 */
#include "Engine/Window/Window.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/Render/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace Engine {
namespace {
// Open windows, the last opened last. A reset of the engine's state puts the screen back to its default size while
// the windows keep theirs, and no event would say so: the reset gives the last one's size back to the screen.
struct OpenWindows {
    // Pointers are not owned. A window is added at the end of a successful Open and removed first
    // thing in Close, so none outlives its window here.
    std::vector<Window*> list;
    void Reset() {
        if (!list.empty()) Screen::SetSize(list.back()->DrawableWidth(), list.back()->DrawableHeight());
    }
};
OpenWindows s_open;

bool Portrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

bool Landscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

Window::Window() = default;

Window::~Window() {
    Close();
}

std::string Window::DisplayProblem() {
    // An empty result means no problem was found. This looks at the environment only and does not
    // try to connect to a display.
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER")) return {};
    return "no display: DISPLAY and WAYLAND_DISPLAY are unset and no SDL_VIDEODRIVER is given (run under Xvfb, "
           "set SDL_VIDEODRIVER=offscreen, or use --headless)";
}

bool Window::Open(const WindowSettings& settings) {
    // Reopening starts by releasing the earlier window and context.
    Close();
    _settings = settings;
    _error.clear();
    _closeRequested = false;
    // Touches come as finger events; SDL's mouse copies of them (and touch copies of the mouse) would double up.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL holds the screensaver off by default; this lets it run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    _videoInit = true;

    int w = std::max(settings.Width, 1);
    int h = std::max(settings.Height, 1);
    const ScreenOrientation o = Device::Current().Orientation();
    // The requested size is turned to match the device: 1280 by 720 in portrait becomes 720 by
    // 1280. Fit comes after the swap, as it has to judge the final shape.
    if (Portrait(o) && w > h) std::swap(w, h);
    if (Landscape(o) && h > w) std::swap(w, h);
    Fit(w, h);
    // Remembered so that ApplyOrientation sees no change until the device really turns.
    _orientation = static_cast<int>(o);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // These choose the window's pixel format, so they have to be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
        _error = std::string("SDL window: ") + SDL_GetError();
        Close();
        return false;
    }
    if (!CreateContext()) {
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(settings.VSync ? 1 : 0);
    // SDL turns text input on by default on desktops; it stays off until an input field has the focus.
    SDL_StopTextInput();
    SyncScreen();
    // Registered at the first open, so it runs after the screen's own reset.
    StaticReset::RegisterOnce<s_open>();
    s_open.list.push_back(this);

    GraphicsInfo info = Device::Current().Graphics();
    // GetString needs a current context and loaded functions; CreateContext has provided both by
    // now.
    info.DeviceName = reinterpret_cast<const char*>(_gl.GetString(GL_RENDERER));
    info.Vendor = reinterpret_cast<const char*>(_gl.GetString(GL_VENDOR));
    info.Version = reinterpret_cast<const char*>(_gl.GetString(GL_VERSION));
    info.DeviceType = _gl.Gles ? "OpenGLES3" : "OpenGLCore";
    Device::Current().SetGraphics(info);
    _description = info.Version + " | " + info.DeviceName;
    return true;
}

// Tries desktop GL 3.3 core first, then GLES 3.0. Failures of both are gathered into one message,
// so the error tells why neither worked.
bool Window::CreateContext() {
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    std::string errors;
    for (const Attempt& a : attempts) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        _context = SDL_GL_CreateContext(_window);
        if (!_context) {
            errors += std::string(a.gles ? " GLES 3.0: " : " GL 3.3: ") + SDL_GetError();
            continue;
        }
        // Set before Load, so that the flag already matches the context whose functions are being
        // loaded.
        _gl.Gles = a.gles;
        std::string missing;
        // A context that lacks needed functions is deleted before the next attempt, as _context
        // holds one at a time.
        if (!_gl.Load(&missing)) {
            errors += std::string(a.gles ? " GLES 3.0" : " GL 3.3") + " lacks " + missing;
            SDL_GL_DeleteContext(_context);
            _context = nullptr;
            continue;
        }
        return true;
    }
    _error = "no GL context:" + errors;
    return false;
}

void Window::Close() {
    // Can be called repeatedly or on a window that never opened: each handle is checked and then
    // reset. The context goes before its window, and both before the video subsystem.
    std::erase(s_open.list, this);
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoInit = false;
}

void Window::Fit(int& width, int& height) const {
    if (!_settings.FitToDesktop) return;
    SDL_Rect usable;
    // Without usable bounds for the first display, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the window frame.
    const double maxW = usable.w * 0.95;
    const double maxH = usable.h * 0.90;
    // One factor for both sides keeps the proportions, and the 1.0 prevents enlarging. On a usable
    // 1920 by 1080, a 1080 by 1920 window is limited by the height of 972 and scales by about
    // 0.506.
    const double k = std::min({1.0, maxW / width, maxH / height});
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
}

void Window::SyncScreen() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    SDL_GetWindowSize(_window, &ww, &wh);
    // Falls back to the window size when SDL reports no drawable size.
    if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    // Comes before the early return, because the window size can change while the drawable size
    // stays the same, and pointer scaling depends on both.
    _input.SetSizes(ww, wh, dw, dh);
    if (dw == _drawableW && dh == _drawableH) return;
    _drawableW = dw;
    _drawableH = dh;
    Screen::SetSize(dw, dh);
    Device::Current().SetScreenSize(dw, dh);
}

void Window::ApplyOrientation(bool force) {
    const ScreenOrientation o = Device::Current().Orientation();
    // Skips the work when nothing has turned; force bypasses this test, but the window is still
    // resized only if its shape disagrees.
    if (!force && static_cast<int>(o) == _orientation) return;
    _orientation = static_cast<int>(o);
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // An orientation that is neither portrait nor landscape leaves the window as it is.
    if ((Portrait(o) && w > h) || (Landscape(o) && h > w)) {
        std::swap(w, h);
        Fit(w, h);
        SDL_SetWindowSize(_window, w, h);
    }
}

void Window::SetSize(int width, int height) {
    if (!_window) return;
    SDL_SetWindowSize(_window, std::max(width, 1), std::max(height, 1));
    // Brings the screen up to date at once instead of at the next PumpEvents.
    SyncScreen();
}

void Window::PumpEvents(InputState& input) {
    if (!_window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // Closing is only noted here; the window stays open until Close is called.
            _closeRequested = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) _closeRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                SyncScreen();
            }
            // Keys held while the window loses the focus would otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ClearAll();
        } else {
            _input.Handle(e, input);
        }
    }
    // Follows the event loop, and the SyncScreen after it picks up a resize made here within the
    // same call.
    if (_settings.FollowOrientation) ApplyOrientation(false);
    SyncScreen();
    _input.FollowTextFocus();
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

std::shared_ptr<Texture2D> Window::ReadPixels() const {
    // No window or an empty drawable gives null, which SaveScreenshot turns into false.
    if (!_window || _drawableW <= 0 || _drawableH <= 0) return nullptr;
    auto tex = Texture2D::Create(_drawableW, _drawableH, "Screenshot");
    // Four bytes per pixel: 1280 by 720 needs 3,686,400.
    std::vector<uint8_t> rgba(static_cast<size_t>(_drawableW) * static_cast<size_t>(_drawableH) * 4);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads rows bottom to top, Texture2D's order.
    _gl.ReadPixels(0, 0, _drawableW, _drawableH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Alpha left in the framebuffer by blending would make the picture partly transparent, so each
    // fourth byte is set to opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    tex->SetPixelData(std::move(rgba));
    return tex;
}

bool Window::SaveScreenshot(const std::string& pngPath) const {
    auto tex = ReadPixels();
    if (!tex) return false;
    const std::vector<uint8_t> png = EncodePng(*tex);
    if (png.empty()) return false;
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered data, so the test below also catches a late write error as well
    // as a failed open.
    out.close();
    if (!out) {
        Log::Warning("screenshot: cannot write " + pngPath);
        return false;
    }
    return true;
}

}  // namespace Engine
