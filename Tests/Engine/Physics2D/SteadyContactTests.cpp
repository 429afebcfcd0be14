#include "Bench/Support/CountingAllocator.h"
#include "Tests/Engine/Physics2D/Physics2DFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr int kBoxes = 24;

// Pairs that once lived together may all end in one step, long after the last one began: the frame they end in
// moves things only, and it should not be where the tracker's lists first grow.
TEST_F(Physics2DTest, PairsEndingTogetherAfterLivingTogetherAllocateNothing) {
    Engine::GameObject* bar =
        MakeBox("Bar", {0.0f, 0.0f}, BodyKind::Kinematic, /*trigger=*/true, {2.0f * kBoxes + 4.0f, 1.0f});
    std::vector<Engine::GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        Engine::GameObject* box = MakeBox("Box", {2.0f * i - kBoxes, 0.0f});
        box->GetComponent<ContactRecorder>()->Log = nullptr;
        boxes.push_back(box);
    }
    bar->GetComponent<ContactRecorder>()->Log = nullptr;
    auto place = [](Engine::GameObject* go, float x, float y) { go->GetTransform()->SetPosition({x, y, 0.0f}); };
    FixedSteps(2);  // every pair begins together
    ASSERT_EQ(World->ContactPairCount(), size_t{kBoxes});
    // One at a time, each box leaves the bar and comes back: a slot is freed and taken again, so the free list
    // never holds more than one.
    for (int i = 0; i < kBoxes; ++i) {
        const float x = 2.0f * i - kBoxes;
        place(boxes[i], x, 10.0f);
        FixedSteps(2);
        place(boxes[i], x, 0.0f);
        FixedSteps(2);
    }
    const long before = BenchSupport::AllocationCount();
    place(bar, 0.0f, 10.0f);  // every pair ends in the same step
    FixedSteps(3);
    EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
    EXPECT_EQ(World->ContactPairCount(), 0u);
}

}  // namespace
}  // namespace Lumora::Testing
