#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/Runtime.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Part : public Component {
public:
    int ended = 0;
    int reached = 0;  // by waits that are always stopped before they end
    RoutineHandle waiting;

    Routine Swell(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        ++ended;
    }
    Routine WaitThenMark(double seconds) {
        co_await Seconds(seconds);
        ++reached;
    }
    Task<int> Child(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        co_return frames;
    }
    Routine Join(int frames) {
        const int got = co_await Child(frames);
        if (got == frames) ++ended;
    }
    // Locals kept across a wait live in the frame, which makes it several size classes bigger.
    Routine Big() {
        std::array<int, 150> scratch{};
        std::iota(scratch.begin(), scratch.end(), 1);
        co_await NextFrame();
        if (std::accumulate(scratch.begin(), scratch.end(), 0) == 150 * 151 / 2) ++ended;
    }
};

using Frames = std::function<void(int)>;

struct CycleCase {
    std::string name;
    // One round: starts routines on the parts and steps frames until they have all ended or been stopped.
    std::function<void(std::vector<Part*>&, const Frames&)> round;
    int endedPerRound;  // by each part
};
std::ostream& operator<<(std::ostream& os, const CycleCase& c) {
    return os << c.name;
}

class SteadyRoutineTest : public Lumora::Testing::EngineTest, public ::testing::WithParamInterface<CycleCase> {};

// The first round may grow what the scheduler keeps; the second starts and ends as many routines again and must find
// everything in place.
TEST_P(SteadyRoutineTest, ASecondRoundOfStartsAndEndsAllocatesNothing) {
    std::vector<Part*> parts;
    for (int i = 0; i < 8; ++i) parts.push_back(GameObject::Create("Part")->AddComponent<Part>());
    const Frames frames = [this](int n) {
        for (int i = 0; i < n; ++i) Step();
    };
    GetParam().round(parts, frames);
    const long before = BenchSupport::AllocationCount();
    GetParam().round(parts, frames);
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);

    for (const Part* p : parts) {
        EXPECT_EQ(p->ended, 2 * GetParam().endedPerRound);
        EXPECT_EQ(p->reached, 0);
    }
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cycles, SteadyRoutineTest,
                         ::testing::Values(CycleCase{"FinishingOnTheirOwn",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts) p->StartCoroutine(p->Swell(3));
                                                         frames(5);
                                                     },
                                                     1},
                                           // A growth wave: each part starts as the one before it is halfway through.
                                           CycleCase{"StaggeredLikeAGrowthWave",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts) {
                                                             p->StartCoroutine(p->Swell(6));
                                                             frames(3);
                                                         }
                                                         frames(8);
                                                     },
                                                     1},
                                           CycleCase{"JoiningAChildTask",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts) p->StartCoroutine(p->Join(2));
                                                         frames(4);
                                                     },
                                                     1},
                                           CycleCase{"WithALargeFrame",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts) p->StartCoroutine(p->Big());
                                                         frames(3);
                                                     },
                                                     1},
                                           CycleCase{"StoppedFromOutsideWhileWaiting",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts)
                                                             p->waiting = p->StartCoroutine(p->WaitThenMark(0.5));
                                                         frames(2);
                                                         for (Part* p : parts) p->StopCoroutine(p->waiting);
                                                         frames(30);
                                                     },
                                                     0},
                                           CycleCase{"StoppedWithAllOfTheirOwnersRoutines",
                                                     [](std::vector<Part*>& parts, const Frames& frames) {
                                                         for (Part* p : parts) {
                                                             p->StartCoroutine(p->Swell(100));
                                                             p->StartCoroutine(p->WaitThenMark(0.5));
                                                         }
                                                         frames(2);
                                                         for (Part* p : parts) p->StopAllCoroutines();
                                                         frames(30);
                                                     },
                                                     0}),
                         [](const ::testing::TestParamInfo<CycleCase>& tested) { return tested.param.name; });

class ReusedStateTest : public Lumora::Testing::EngineTest {};

// An ended routine's place is taken by the next one started; the ended one's handle must not reach it.
TEST_F(ReusedStateTest, AHandleOfAnEndedRoutineNeverReachesTheOneStartedAfterIt) {
    Part* p = GameObject::Create("Part")->AddComponent<Part>();
    const RoutineHandle ended = p->StartCoroutine(p->Swell(1));
    RunFrames(2);
    ASSERT_EQ(p->ended, 1);

    const RoutineHandle next = p->StartCoroutine(p->Swell(5));
    EXPECT_FALSE(Rt().GetScheduler().IsRunning(ended));
    EXPECT_TRUE(Rt().GetScheduler().IsRunning(next));
    p->StopCoroutine(ended);
    RunFrames(6);
    EXPECT_EQ(p->ended, 2);

    // An owner that goes ends its routines, and the owner after it starts and ends its own in their places.
    p->StartCoroutine(p->Swell(50));
    Destroy(p->GetGameObject());
    RunFrames(2);
    Part* q = GameObject::Create("Part")->AddComponent<Part>();
    const RoutineHandle later = q->StartCoroutine(q->Swell(2));
    RunFrames(3);
    EXPECT_FALSE(Rt().GetScheduler().IsRunning(later));
    EXPECT_EQ(q->ended, 1);
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 0u);
}

}  // namespace
