#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/TrailRenderer.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace Engine;

// The object moves one unit along x per 20 ms frame; the trail keeps points for 0.1 s.
class TrailRendererTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _go = GameObject::Create("Flyer");
        _trail = _go->AddComponent<TrailRenderer>();
        _trail->Time = 0.1f;
    }
    void MoveAndStep(int frames) {
        for (int i = 0; i < frames; ++i) {
            _x += 1.0f;
            _go->GetTransform()->SetPosition({_x, 0, 0});
            Step();
        }
    }

    GameObject* _go = nullptr;
    TrailRenderer* _trail = nullptr;
    float _x = 0.0f;
};

TEST_F(TrailRendererTest, KeepsThePointsOfTheLastTimeSeconds) {
    MoveAndStep(3);
    EXPECT_EQ(_trail->PositionCount(), 3);
    MoveAndStep(17);
    // Ages 0, 0.02 ... 0.1: a point exactly Time old is still there, one frame older is gone.
    ASSERT_EQ(_trail->PositionCount(), 6);
    EXPECT_EQ(_trail->GetPosition(0), (Vector3{15, 0, 0}));
    EXPECT_EQ(_trail->GetPosition(5), (Vector3{20, 0, 0}));

    Bounds b = _trail->WorldBounds();
    EXPECT_EQ(b.Min(), (Vector3{14.5f, -0.5f, -0.5f}));
    EXPECT_EQ(b.Max(), (Vector3{20.5f, 0.5f, 0.5f}));
}

TEST_F(TrailRendererTest, StopsRecordingWhenNotEmittingAndDropsWhatIsLeft) {
    MoveAndStep(10);
    _trail->Emitting = false;
    MoveAndStep(2);
    EXPECT_EQ(_trail->PositionCount(), 4);
    EXPECT_EQ(_trail->GetPosition(3), (Vector3{10, 0, 0}));
    MoveAndStep(4);
    EXPECT_EQ(_trail->PositionCount(), 0);
    EXPECT_FALSE(_trail->HasContent());

    _trail->Emitting = true;
    MoveAndStep(3);
    EXPECT_EQ(_trail->PositionCount(), 3);
    _trail->Clear();
    EXPECT_EQ(_trail->PositionCount(), 0);
}

TEST_F(TrailRendererTest, APausedGameNeitherAgesNorPilesUpPoints) {
    MoveAndStep(3);
    Time::SetTimeScale(0);
    MoveAndStep(20);
    EXPECT_EQ(_trail->PositionCount(), 3);
    // The head follows the object.
    EXPECT_EQ(_trail->GetPosition(2), (Vector3{23, 0, 0}));
}

// From its first point on, a trail filling up to a whole life and then running steady takes no new memory, for a
// short life and for one far longer than the points a doubling vector would start with.
TEST_F(TrailRendererTest, FillsAndRunsWithoutAllocatingAfterItsFirstPoint) {
    for (const float life : {0.1f, 2.0f}) {
        SCOPED_TRACE(life);
        auto* fresh = GameObject::Create("Fresh")->AddComponent<TrailRenderer>();
        fresh->Time = life;
        MoveAndStep(1);
        const long before = BenchSupport::AllocationCount();
        MoveAndStep(static_cast<int>(life / 0.02f) * 3);
        EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
        EXPECT_EQ(fresh->PositionCount(), static_cast<int>(std::lround(life / 0.02f)) + 1);
        Destroy(fresh->GetGameObject());
        Step();
    }
}

TEST_F(TrailRendererTest, WidthAndColourRunFromStartToEnd) {
    _trail->StartWidth = 2;
    _trail->EndWidth = 0;
    _trail->StartColor = Color::red;
    _trail->EndColor = Color::clear;
    EXPECT_FLOAT_EQ(_trail->WidthAt(0), 2);
    EXPECT_FLOAT_EQ(_trail->WidthAt(0.25f), 1.5f);
    EXPECT_EQ(_trail->ColorAt(1), Color::clear);
    EXPECT_EQ(_trail->ColorAt(0.5f), (Color{0.5f, 0, 0, 0.5f}));
}

}  // namespace
