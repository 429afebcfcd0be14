// The window's side of the engine: input from SDL's queue, the screen size, orientation and screenshots.
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/Window/GlTest.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <iterator>

namespace Lumora::Testing {
namespace {

using Engine::KeyCode;

class WindowTest : public GlTest {
protected:
    // A second hidden window of its own size.
    static Engine::WindowSettings Hidden(int width, int height) {
        // Settings that differ from the engine's defaults only in the four fields set here. The
        // callers compare the drawable with the exact numbers they ask for, so the size must not
        // be fitted to the desktop.
        Engine::WindowSettings s;
        s.Width = width;
        s.Height = height;
        s.Hidden = true;
        s.FitToDesktop = false;
        return s;
    }
    // Takes the event by value and stamps its own copy, so a caller may push the same event again.
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error; only 1 passes. The assertion leaves this helper alone, so the test that
    // called it goes on after a failure.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // x and y are SDL's window coordinates, counted from the top left. Device 0 is an ordinary
    // mouse; SDL uses SDL_TOUCH_MOUSEID there for mouse events it makes out of touches.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    // x and y are fractions of the window from 0 to 1, with y growing downwards as SDL reports
    // fingers. The id is SDL's own and may be any number.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Input events are applied when the next frame latches.
    void PumpAndStep() {
        // The pump has to come first: it moves the queued SDL events into the runtime's input, and
        // the step then latches them. In the other order the test would look at a frame that has
        // not seen its events.
        Win().PumpEvents(Rt().GetInput());
        Step();
    }
};

TEST_F(WindowTest, MouseDrivesThePrimaryPointerInBottomLeftPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PumpAndStep();
    const Engine::PointerState& p = Rt().GetInput().Primary();
    EXPECT_TRUE(p.down);
    EXPECT_FLOAT_EQ(p.position.x, 10.0f);
    // Rows run from 0 to kHeight - 1, so SDL's row 20 from the top is row kHeight - 1 - 20 from
    // the bottom.
    EXPECT_FLOAT_EQ(p.position.y, static_cast<float>(kHeight - 1 - 20));
    EXPECT_TRUE(Rt().GetInput().GetMouseButtonDown(0));

    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    PumpAndStep();
    EXPECT_TRUE(Rt().GetInput().Primary().up);
}

TEST_F(WindowTest, FingersBecomeTouchesNumberedFromZero) {
    // The ids are large and out of order on purpose: touches are numbered by the order of going
    // down, so 9001 becomes 0 and 42 becomes 1. A height of 0.25 from the top is 0.75 from the
    // bottom; being a fraction and not a row, it takes no minus one.
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f);
    PumpAndStep();
    const auto& in = Rt().GetInput();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, kWidth * 0.5f);
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, kHeight * 0.75f);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_EQ(in.GetTouch(0).phase, Engine::TouchPhase::Began);

    // A finger lifted frees its number for the next one.
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    // The lift is stepped before the next finger goes down, so number 0 is free by then while
    // finger 42 still holds number 1.
    PumpAndStep();
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    PumpAndStep();
    bool reused = false;
    // Looks through all touches, since the place of the new one in the list is not what is tested.
    // The phase matters: a touch numbered 0 that is only ending would not show that the number was
    // given out again.
    for (const auto& t : Rt().GetInput().Touches()) reused |= t.fingerId == 0 && t.phase == Engine::TouchPhase::Began;
    EXPECT_TRUE(reused);
}

TEST_F(WindowTest, KeysMapToKeyCodesAndEscapeIsTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // SDL's back key on phones and the Escape key share one key code, so a screen that handles
    // Escape answers both.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_7, KeyCode::Alpha7},
                          {SDLK_RETURN, KeyCode::Return},
                          {SDLK_BACKSPACE, KeyCode::Backspace},
                          {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_F12, KeyCode::F12}};
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::SdlInput::MapKey(c.sdl), c.key) << c.sdl;
    }
    // A key without a counterpart gives None instead of some neighbouring code.
    EXPECT_EQ(Engine::SdlInput::MapKey(SDLK_CAPSLOCK), KeyCode::None);

    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    PumpAndStep();
    EXPECT_TRUE(Rt().GetInput().GetKeyDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    PumpAndStep();
    EXPECT_TRUE(Rt().GetInput().GetKeyUp(KeyCode::Escape));
}

TEST_F(WindowTest, TypedTextReachesOnlyAFocusedInputField) {
    Engine::EventSystem::Install(Rt());
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* box = MakeImage("Field", canvas->GetTransform(), {200, 40}, Engine::Color::white);
    auto* field = box->GetGameObject()->AddComponent<Engine::InputField>();
    Engine::RectTransform* label = MakeRect("Text", box->GetTransform(), {200, 40});
    field->SetTextComponent(label->GetGameObject()->AddComponent<Engine::Text>());

    // The first text arrives while nothing has the focus, so the field must stay empty and text
    // input must stay off.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ab", sizeof(text.text.text));
    Push(text);
    PumpAndStep();
    EXPECT_FALSE(Win().Input().TextInputActive());
    EXPECT_EQ(field->Text(), "");

    // A tap on the field focuses it; the next pump turns text input on.
    Mouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2);
    // Press and release go into the same pump, so one step is enough to complete the tap.
    Mouse(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2);
    PumpAndStep();
    ASSERT_TRUE(field->IsFocused());
    // The focus is gained during the step, after that frame's pump has run. Text input therefore
    // follows one pump later, and this extra pump is needed before the check.
    Win().PumpEvents(Rt().GetInput());
    EXPECT_TRUE(Win().Input().TextInputActive());
    // Two characters of three UTF-8 bytes each, so a field that took the text byte by byte or as
    // ASCII would fail here.
    SDL_strlcpy(text.text.text, "你好", sizeof(text.text.text));
    Push(text);
    PumpAndStep();
    EXPECT_EQ(field->Text(), "你好");
}

TEST_F(WindowTest, ScreenAndDeviceFollowTheDrawableAndPortraitSwapsTheWindow) {
    EXPECT_EQ(Engine::Screen::Width(), kWidth);
    EXPECT_EQ(Engine::Screen::Height(), kHeight);
    EXPECT_EQ(Device().ScreenWidth(), kWidth);
    EXPECT_EQ(Device().ScreenHeight(), kHeight);
    EXPECT_NE(Device().Graphics().DeviceName, "Null");

    // Set before the window opens: the 200 by 100 asked for then comes out as 100 by 200, and the
    // screen takes the size of this newly opened window instead of the fixture's.
    Device().SetOrientation(Engine::ScreenOrientation::Portrait);
    Engine::Window portrait;
    ASSERT_TRUE(portrait.Open(Hidden(200, 100))) << portrait.Error();
    EXPECT_EQ(portrait.DrawableWidth(), 100);
    EXPECT_EQ(portrait.DrawableHeight(), 200);
    EXPECT_EQ(Engine::Screen::Width(), 100);
    EXPECT_EQ(Device().ScreenHeight(), 200);

    // With the window already open, the new orientation is applied by the window's next pump,
    // which turns 100 by 200 back into 200 by 100.
    Device().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    portrait.PumpEvents(Rt().GetInput());
    EXPECT_EQ(portrait.DrawableWidth(), 200);
    EXPECT_EQ(Engine::Screen::Height(), 100);
}

// A scene's fresh start resets the engine's state with a window open at its own size: the screen must keep that
// size (the last opened window's), as no window event will report it again.
TEST_F(WindowTest, AStateResetWithAWindowOpenKeepsTheScreenAtTheWindowsSize) {
    // A wrong size is put in first, so the reset has something to correct; otherwise the checks
    // would pass even if it left the screen alone.
    Engine::Screen::SetSize(kWidth / 2, kHeight / 2);
    Engine::StaticReset::RunAll();
    EXPECT_EQ(Engine::Screen::Width(), kWidth);
    EXPECT_EQ(Engine::Screen::Height(), kHeight);
    {
        // The inner block sets the lifetime of the second window: it is destroyed at the closing
        // brace, before the last reset runs.
        Engine::Window other;
        ASSERT_TRUE(other.Open(Hidden(200, 100))) << other.Error();
        Engine::StaticReset::RunAll();
        EXPECT_EQ(Engine::Screen::Width(), 200);
        EXPECT_EQ(Engine::Screen::Height(), 100);
    }
    // Closed, it leaves the screen to the window still open.
    Engine::StaticReset::RunAll();
    EXPECT_EQ(Engine::Screen::Width(), kWidth);
    EXPECT_EQ(Engine::Screen::Height(), kHeight);
}

TEST_F(WindowTest, ScreenshotIsAPngOfTheBackBuffer) {
    MakeCamera("Main Camera", Engine::Color{0, 0, 1, 1});
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    // The red square covers the lower left corner over the blue background, so the two pixels read
    // below tell a picture turned upside down or mirrored from a right one.
    MakeImage("Corner", canvas->GetTransform(), {20, 20}, Engine::Color{1, 0, 0, 1}, {-150, -110});
    Step();
    const std::string path = (Data().Path() / "shot.png").string();
    ASSERT_TRUE(Win().SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Engine::DecodeImage(bytes, "shot");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), kWidth);
    ASSERT_EQ(shot->Height(), kHeight);
    // Row 0 is the bottom row in both the back buffer and the decoded picture.
    EXPECT_TRUE(Is(shot->GetPixel32(5, 5), 255, 0, 0));
    EXPECT_TRUE(Is(shot->GetPixel32(kWidth - 5, kHeight - 5), 0, 0, 255));
    EXPECT_EQ(shot->GetPixel32(kWidth - 5, kHeight - 5).a, 255);
    // The folder does not exist, so the file cannot be written and the call has to report it.
    EXPECT_FALSE(Win().SaveScreenshot((Data().Path() / "missing" / "shot.png").string()));
}

}  // namespace
}  // namespace Lumora::Testing
