/*
 * Injects key, mouse and touch events, steps a frame and reads the state that Input reports for
 * it. Down and up are edges that belong to one frame, while held keys, touches and axes carry on
 * until another event changes them.
 */
#include "Engine/Core/Input.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class InputTest : public Lumora::Testing::EngineTest {};

TEST_F(InputTest, KeysLatchPerFrameIncludingATapWithinOneFrame) {
    auto& in = Rt().GetInput();
    in.InjectKey(KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // With no new event the down edge is gone after one frame and the key still reads as held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    in.InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Press and release fall between two steps, so the frame reports both edges though the key
    // ends up released.
    in.InjectKey(KeyCode::Space, true);
    in.InjectKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, MouseAndFirstTouchDriveThePrimaryPointer) {
    auto& in = Rt().GetInput();
    in.InjectMouseButton(0, true, {10, 20});
    Step();
    EXPECT_TRUE(Input::Primary().down);
    EXPECT_EQ(Input::Primary().position, (Vector2{10, 20}));
    in.InjectMouseMove({15, 20});
    in.InjectMouseButton(0, false, {15, 20});
    Step();
    EXPECT_TRUE(Input::Primary().up);
    EXPECT_EQ(Input::Primary().delta, (Vector2{5, 0}));

    // The finger's id is 3, but GetTouch takes a position in the list, so it is read at 0.
    in.InjectTouch(3, TouchPhase::Began, {100, 100});
    Step();
    EXPECT_TRUE(Input::Primary().down);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.InjectTouch(3, TouchPhase::Moved, {110, 100});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_TRUE(Input::Primary().held);
    // A frame without a move turns the touch stationary.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Ended, {110, 100});
    Step();
    EXPECT_TRUE(Input::Primary().up);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeyboardAxes) {
    auto& in = Rt().GetInput();
    in.InjectKey(KeyCode::LeftArrow, true);
    in.InjectKey(KeyCode::W, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // Left is still down, so -1 and +1 cancel out.
    in.InjectKey(KeyCode::D, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
