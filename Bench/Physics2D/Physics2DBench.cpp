// One fixed step of 1,000 kinematic triggers moved by code over 1,000 static colliders, through our 2D layer, against
// the solver stepping the same world directly in the same run.
//
// The direct world is what one would write to get the same trigger reports: the solver pairs shapes only when one
// body is dynamic, so its moving sensors are dynamic bodies without gravity, placed each step. A second direct world
// with kinematic sensors (which the solver never pairs with static shapes, so it reports nothing) shows the floor.
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;  // 1,000 of each
constexpr float kSpacing = 2.0f;
constexpr float kStaticSize = 1.0f;
constexpr float kTriggerRadius = 0.4f;
constexpr float kOrbit = 1.2f;
constexpr float kDt = 0.02f;

b2Vec2 StaticAt(int i) {
    return {kSpacing * static_cast<float>(i % kColumns), kSpacing * static_cast<float>(i / kColumns)};
}

// Each trigger circles its own cell corner, crossing the neighbouring static boxes in and out.
b2Vec2 TriggerAt(int i, int step) {
    const b2Vec2 c = StaticAt(i) + b2Vec2(1.0f, 1.0f);
    const float a = 0.37f * static_cast<float>(i) + 0.05f * static_cast<float>(step);
    return {c.x + kOrbit * std::cos(a), c.y + kOrbit * std::sin(a)};
}

struct EnterCounter : Component {
    long Enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++Enters; }
};

class OurWorld {
public:
    OurWorld() : _world(PhysicsSystem2D::Install(_rt)) {
        _world.SetGravity(Vector2::zero);
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject* wall = GameObject::Create("Wall");
            const b2Vec2 p = StaticAt(i);
            wall->GetTransform()->SetPosition({p.x, p.y, 0.0f});
            wall->AddComponent<BoxCollider2D>()->SetSize({kStaticSize, kStaticSize});
        }
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject* t = GameObject::Create("Trigger");
            const b2Vec2 p = TriggerAt(i, 0);
            t->GetTransform()->SetPosition({p.x, p.y, 0.0f});
            t->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* c = t->AddComponent<CircleCollider2D>();
            c->SetRadius(kTriggerRadius);
            c->SetIsTrigger(true);
            _counters.push_back(t->AddComponent<EnterCounter>());
            _triggers.push_back(t->GetTransform());
        }
        for (int s = 0; s < 5; ++s) Step();  // bodies built, pairs found
    }
    ~OurWorld() { PhysicsSystem2D::Uninstall(_rt); }

    void Step() {
        ++_step;
        for (size_t i = 0; i < _triggers.size(); ++i) {
            const b2Vec2 p = TriggerAt(static_cast<int>(i), _step);
            _triggers[i]->SetPosition({p.x, p.y, 0.0f});
        }
        _world.FixedStep(kDt);
    }
    size_t Pairs() const { return _world.ContactPairCount(); }
    long Enters() const {
        long n = 0;
        for (auto* c : _counters) n += c->Enters;
        return n;
    }

private:
    Runtime _rt;
    PhysicsSystem2D& _world;
    std::vector<Transform*> _triggers;
    std::vector<EnterCounter*> _counters;
    int _step = 0;
};

class CountingListener final : public b2ContactListener {
public:
    long Begins = 0;
    void BeginContact(b2Contact*) override { ++Begins; }
    void EndContact(b2Contact*) override {}
};

class RawWorld {
public:
    explicit RawWorld(b2BodyType sensorType) : _world(b2Vec2(0.0f, 0.0f)) {
        _world.SetContactListener(&_listener);
        b2PolygonShape box;
        box.SetAsBox(kStaticSize * 0.5f, kStaticSize * 0.5f);
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef def;
            def.position = StaticAt(i);
            _world.CreateBody(&def)->CreateFixture(&box, 0.0f);
        }
        b2CircleShape circle;
        circle.m_radius = kTriggerRadius;
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef def;
            def.type = sensorType;
            def.gravityScale = 0.0f;
            def.position = TriggerAt(i, 0);
            b2Body* b = _world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.isSensor = true;
            b->CreateFixture(&fd);
            _triggers.push_back(b);
        }
        for (int s = 0; s < 5; ++s) Step();
    }
    void Step() {
        ++_step;
        for (size_t i = 0; i < _triggers.size(); ++i) {
            _triggers[i]->SetTransform(TriggerAt(static_cast<int>(i), _step), 0.0f);
            _triggers[i]->SetAwake(true);
        }
        _world.Step(kDt, PhysicsSystem2D::kVelocityIterations, PhysicsSystem2D::kPositionIterations);
    }
    long Begins() const { return _listener.Begins; }

private:
    b2World _world;
    CountingListener _listener;
    std::vector<b2Body*> _triggers;
    int _step = 0;
};

// Both worlds stepped in alternating blocks of 50 steps; the ratio is ours over the direct one (target <= 1.3).
// "ratio" divides the total times; "ratio_best" the fastest block of each, which interference from other work on the
// machine cannot inflate. Registered first, so that neither world is built in a heap the other benchmarks have
// fragmented. Each block starts with the other world's data in the caches, which costs our layer (more objects
// touched per step) more than the direct world: the separate benchmarks below show the warm steady state.
void BM_OverheadRatio(benchmark::State& state) {
    OurWorld ours;
    RawWorld raw(b2_dynamicBody);
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 50;
    double oursSeconds = 0.0, rawSeconds = 0.0, oursBest = 1e9, rawBest = 1e9;
    long steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) ours.Step();
        const auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw.Step();
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        const double r = std::chrono::duration<double>(t2 - t1).count();
        oursSeconds += o;
        rawSeconds += r;
        oursBest = std::min(oursBest, o);
        rawBest = std::min(rawBest, r);
        steps += kBlock;
    }
    state.counters["ours_us"] = oursSeconds / static_cast<double>(steps) * 1e6;
    state.counters["raw_us"] = rawSeconds / static_cast<double>(steps) * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? oursSeconds / rawSeconds : 0.0;
    state.counters["ours_best_us"] = oursBest / kBlock * 1e6;
    state.counters["raw_best_us"] = rawBest / kBlock * 1e6;
    state.counters["ratio_best"] = oursBest / rawBest;
}
BENCHMARK(BM_OverheadRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StepThroughOurLayer(benchmark::State& state) {
    OurWorld w;
    for (auto _ : state) w.Step();
    state.counters["pairs"] = static_cast<double>(w.Pairs());
    state.counters["enters/step"] =
        benchmark::Counter(static_cast<double>(w.Enters()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepThroughOurLayer)->Unit(benchmark::kMicrosecond);

void BM_StepRawDynamicSensors(benchmark::State& state) {
    RawWorld w(b2_dynamicBody);
    for (auto _ : state) w.Step();
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(w.Begins()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepRawDynamicSensors)->Unit(benchmark::kMicrosecond);

void BM_StepRawKinematicSensorsNoReports(benchmark::State& state) {
    RawWorld w(b2_kinematicBody);
    for (auto _ : state) w.Step();
}
BENCHMARK(BM_StepRawKinematicSensorsNoReports)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
