#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Lumora::Testing {
namespace {
using Engine::TouchPhase;
using Engine::Vector2;

// A tile a finger drags around, as the text games have them.
class Dragged : public Engine::Component,
                public Engine::IBeginDragHandler,
                public Engine::IDragHandler,
                public Engine::IEndDragHandler {
public:
    Vector2 Moved;
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData& d) override { Moved += d.Delta; }
    void OnEndDrag(Engine::PointerEventData&) override {}
};

// Two buttons side by side and a draggable tile on a 1000x600 panel; around the panel the canvas is bare.
constexpr Vector2 kButtonA{440, 360};
constexpr Vector2 kButtonB{840, 360};
constexpr Vector2 kTile{640, 560};
constexpr Vector2 kGap{640, 30};

// A point going round A, the tile, B, off the panel to the bare canvas and back, a loop of 60 frames.
Vector2 Round(int frame) {
    constexpr Vector2 kStops[] = {kButtonA, kTile, kButtonB, {1250, 360}, kGap};
    constexpr int kLeg = 12;
    const int leg = (frame % 60) / kLeg;
    const float along = static_cast<float>(frame % kLeg) / kLeg;
    return kStops[leg] + (kStops[(leg + 1) % 5] - kStops[leg]) * along;
}

struct PointerCase {
    std::string name;
    // Input for frame `frame` (0 the first of the run): what the pointer does before that frame is stepped.
    std::function<void(Engine::InputState&, int frame)> drive;
    // The tile is dragged: the frames measured carry drag events.
    bool drags = false;
};
std::ostream& operator<<(std::ostream& os, const PointerCase& c) {
    return os << c.name;
}

class SteadyPointerTest : public UiTest, public ::testing::WithParamInterface<PointerCase> {};

// Each case runs two rounds of the same input: the first may grow what the event system keeps, the second must
// find it all in place, since it only moves the pointer over the same things again.
TEST_P(SteadyPointerTest, FramesThatOnlyMoveThePointerAllocateNothing) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* panel = MakeImage("Panel", canvas->GetTransform(), {1000, 600});
    MakeButton("A", panel->GetTransform(), {200, 80}, kButtonA - Vector2{640, 360});
    MakeButton("B", panel->GetTransform(), {200, 80}, kButtonB - Vector2{640, 360});
    Engine::Image* tile = MakeImage("Tile", panel->GetTransform(), {120, 120}, kTile - Vector2{640, 360});
    auto* dragged = tile->GetGameObject()->AddComponent<Dragged>();

    auto& input = Rt().GetInput();
    constexpr int kRound = 120;
    for (int frame = 0; frame < kRound; ++frame) {
        GetParam().drive(input, frame);
        Step();
    }
    long allocations = 0;
    for (int frame = kRound; frame < 2 * kRound; ++frame) {
        GetParam().drive(input, frame);
        const long before = BenchSupport::AllocationCount();
        Step();
        allocations += BenchSupport::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(dragged->Moved.SqrMagnitude() > 0.0f, GetParam().drags);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, SteadyPointerTest,
    ::testing::Values(PointerCase{"MouseRestingOnAButton",
                                  [](Engine::InputState& in, int frame) {
                                      if (frame == 0) in.InjectMouseMove(kButtonA);
                                  }},
                      PointerCase{"MouseGoingRoundTargetsAndGaps",
                                  [](Engine::InputState& in, int frame) { in.InjectMouseMove(Round(frame)); }},
                      PointerCase{"MouseDraggingTheTileRound",
                                  [](Engine::InputState& in, int frame) {
                                      if (frame == 0) in.InjectMouseButton(0, true, kTile);
                                      if (frame > 0) in.InjectMouseMove(Round(frame));
                                  },
                                  true},
                      PointerCase{"FingerDraggingTheTileRound",
                                  [](Engine::InputState& in, int frame) {
                                      in.InjectTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved,
                                                     frame == 0 ? kTile : Round(frame));
                                  },
                                  true},
                      PointerCase{"FingerRestingOnAButton",
                                  [](Engine::InputState& in, int frame) {
                                      in.InjectTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Stationary,
                                                     kButtonB);
                                  }},
                      PointerCase{"NoPointerLeftAfterATapSelectedAButton",
                                  [](Engine::InputState& in, int frame) {
                                      if (frame == 0) in.InjectTouch(0, TouchPhase::Began, kButtonA);
                                      if (frame == 1) in.InjectTouch(0, TouchPhase::Ended, kButtonA);
                                  }},
                      PointerCase{"MouseRestingOverBareCanvas",
                                  [](Engine::InputState& in, int frame) {
                                      if (frame == 0) in.InjectMouseMove(kGap);
                                  }}),
    [](const ::testing::TestParamInfo<PointerCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace Lumora::Testing
