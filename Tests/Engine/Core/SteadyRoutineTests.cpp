#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/Runtime.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <thread>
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
    // Makes room for a wave of swells from inside a routine, while a frame's pass is going over the next-frame list.
    Routine MakeRoomNextFrame(size_t count, Part* like) {
        co_await NextFrame();
        ReserveCoroutines(count, [like] { return like->Swell(6); });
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

struct RoomCase {
    std::string name;
    bool states;       // room made in the scheduler
    bool frames;       // frames left in the pool
    bool fromRoutine;  // both, asked for by a routine in the middle of a frame's pass
    bool silent;       // the wave then allocates nothing
};
std::ostream& operator<<(std::ostream& os, const RoomCase& c) {
    return os << c.name;
}

class RoutineRoomTest : public Lumora::Testing::EngineTest, public ::testing::WithParamInterface<RoomCase> {};

// A wave starts a swell on every part in one frame: more routines than were ever alive at once. Each case runs on a
// thread of its own, whose frame pool starts empty as a run's first wave finds it, beside per-frame routines that
// keep the next-frame list in use.
TEST_P(RoutineRoomTest, AWaveAtANewHighAllocatesNothingOnlyWithRoomMadeForIt) {
    constexpr size_t kParts = 40;
    std::vector<Part*> parts;
    for (size_t i = 0; i < kParts; ++i) parts.push_back(GameObject::Create("Part")->AddComponent<Part>());
    Part* keeper = GameObject::Create("Keeper")->AddComponent<Part>();
    const RoomCase& c = GetParam();
    long allocations = -1;
    std::thread([&] {
        for (int i = 0; i < 3; ++i) keeper->StartCoroutine(keeper->Swell(1000));
        if (c.fromRoutine) keeper->StartCoroutine(keeper->MakeRoomNextFrame(kParts, parts[0]));
        RunFrames(3);
        if (c.frames) ReserveRoutineFrames(kParts, [&] { return parts[0]->Swell(6); });
        if (c.states) Rt().GetScheduler().Reserve(kParts);
        const long before = BenchSupport::AllocationCount();
        for (Part* p : parts) p->StartCoroutine(p->Swell(6));
        RunFrames(8);
        allocations = BenchSupport::AllocationCount() - before;
    }).join();

    for (const Part* p : parts) EXPECT_EQ(p->ended, 1);
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 3u);
    if (c.silent) {
        EXPECT_EQ(allocations, 0);
    } else {
        EXPECT_GT(allocations, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Room, RoutineRoomTest,
                         ::testing::Values(RoomCase{"None", false, false, false, false},
                                           RoomCase{"StatesOnly", true, false, false, false},
                                           RoomCase{"FramesOnly", false, true, false, false},
                                           RoomCase{"StatesAndFrames", true, true, false, true},
                                           RoomCase{"MadeFromInsideARoutine", false, false, true, true}),
                         [](const ::testing::TestParamInfo<RoomCase>& tested) { return tested.param.name; });

// Speaks once a frame or once a period, into a shared transcript.
class Voice : public Component {
public:
    std::vector<std::string>* transcript = nullptr;
    const int* frame = nullptr;

    Routine Say(std::string word, int times, double every) {
        for (int i = 0; i < times; ++i) {
            transcript->push_back(word + "@" + std::to_string(*frame));
            if (every > 0) {
                co_await Seconds(every);
            } else {
                co_await NextFrame();
            }
        }
    }
    Routine RoomAfter(int frames, size_t count, bool make) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        if (make) ReserveCoroutines(count, [this] { return Say("never", 1, 0); });
    }
};

// The same starts, waits and stops, played in a fresh runtime with and without room made ahead (at set-up and from
// inside a routine mid-pass): what is resumed, in which order, the handles' ids and what they report must not differ.
std::vector<std::string> Play(bool room) {
    Runtime runtime;
    std::vector<std::string> transcript;
    int frame = 0;
    std::vector<Voice*> voices;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        voices.push_back(GameObject::Create(name)->AddComponent<Voice>());
        voices.back()->transcript = &transcript;
        voices.back()->frame = &frame;
    }
    Voice *a = voices[0], *b = voices[1], *c = voices[2], *d = voices[3], *e = voices[4];
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            runtime.Step(0.02);
        }
    };
    if (room) a->ReserveCoroutines(16, [a] { return a->Say("never", 1, 0); });
    std::vector<RoutineHandle> handles;
    handles.push_back(a->StartCoroutine(a->Say("a1", 6, 0)));
    handles.push_back(b->StartCoroutine(b->Say("b", 8, 0)));
    handles.push_back(c->StartCoroutine(c->Say("c", 5, 0.03)));
    handles.push_back(a->StartCoroutine(a->Say("a2", 4, 0.05)));
    handles.push_back(d->StartCoroutine(d->Say("d", 12, 0)));
    handles.push_back(e->StartCoroutine(e->RoomAfter(2, 64, room)));
    step(3);
    b->StopCoroutine(handles[1]);
    step(2);
    c->StopAllCoroutines();
    handles.push_back(c->StartCoroutine(c->Say("c2", 3, 0)));
    step(1);
    Runtime::Current()->Destroy(d->GetGameObject());
    step(2);
    handles.push_back(e->StartCoroutine(e->Say("e", 3, 0)));
    step(10);
    for (const RoutineHandle h : handles) {
        transcript.push_back(std::to_string(h.id) + (runtime.GetScheduler().IsRunning(h) ? " running" : " ended"));
    }
    return transcript;
}

TEST(RoutineRoomBehaviourTest, RoomMadeAheadChangesNoOrderIdOrStop) {
    const std::vector<std::string> without = Play(false);
    ASSERT_GT(without.size(), 30u);
    EXPECT_EQ(Play(true), without);
}

}  // namespace
