/*
 * Checks when the host loop stops and what it counts: the host is asked before each frame, and a
 * time limit ends the run only after one.
 */
#include "App/HostLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HostLoopTest, StopsWhenTheHostSaysSoBeforeAFrame) {
    int asked = 0;
    std::vector<double> steps;
    // The negative limit does not end the run; asks 1 to 3 each allow a frame and ask 4 refuses.
    const long frames = HostLoop::Run(
        -1, [&] { return ++asked <= 3; }, [&](double dt) { steps.push_back(dt); });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(asked, 4) << "asked once more, and then no frame ran";
    ASSERT_EQ(steps.size(), 3u);
    // Zero is allowed here, as no frame came before the first.
    EXPECT_GE(steps[0], 0.0);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], 0.0) << "each later frame steps by the real time since the one before";
    }
}

TEST(HostLoopTest, ExitAfterCountsFromTheStartAndEndsAfterAFrame) {
    EXPECT_EQ(HostLoop::Run(
                  0, [] { return true; }, [](double) {}),
              1)
        << "--exit-after 0 runs one frame";
    EXPECT_EQ(HostLoop::Run(
                  5, [] { return false; }, [](double) {}),
              0)
        << "a host that is done runs none";

    double stepped = 0;
    const long frames = HostLoop::Run(
        0.05, [] { return true; }, [&](double dt) { stepped += dt; });
    // Only a lower bound, since the real clock decides how many frames fit into 0.05 seconds.
    EXPECT_GE(frames, 2) << "paced frames, not one long wait";
    EXPECT_GT(stepped, 0.0);
}

}  // namespace
