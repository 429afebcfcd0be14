// The 3D physics layer against the bare solver, measured in the same run: 500 dynamic boxes dropped in layers onto a
// static plane, 150 fixed steps (3 s) from the drop, so the run covers falling, piling up and settling.
//
//   BM_BareSolver     the solver alone: its own world of plain boxes, set up as our layer sets up its world
//                     (same broadphase, solver, friction, damping and sleep thresholds).
//   BM_SolverOfLayer  our world, stepped by the solver directly (no sync, write-back or contact reports).
//   BM_Layer          our world stepped by PhysicsSystem3D: sync of transforms, the step, poses written back to the
//                     transforms, contact pairs compared and their callbacks dispatched to a listener on each box.
//
// BM_LayerOverBareSolver runs the three interleaved and gives our layer over the bare solver (budget: at most 1.30);
// the summary at the end repeats it.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Collision.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kBoxes = 500;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;

std::map<std::string, double>& Results() {
    static std::map<std::string, double> results;
    return results;
}

// Where box i starts: 5 layers of 10 x 10, each layer a little higher and shifted so the piles tumble.
btVector3 StartOf(int i) {
    int layer = i / 100, row = (i / 10) % 10, col = i % 10;
    return {static_cast<float>(col) * 1.3f - 6.0f + 0.3f * static_cast<float>(layer % 2),
            0.6f + 1.3f * static_cast<float>(layer), static_cast<float>(row) * 1.3f - 6.0f};
}

// Counts what the boxes hear, so dispatch has somewhere to go.
struct Listener : Component {
    int heard = 0;
    void OnCollisionEnter(const Collision&) override { ++heard; }
    void OnCollisionStay(const Collision&) override { ++heard; }
    void OnCollisionExit(const Collision&) override { ++heard; }
};

struct LayerScene {
    Runtime runtime;
    PhysicsSystem3D* world = nullptr;

    LayerScene() {
        world = &PhysicsSystem3D::Install(runtime);
        GameObject* plane = GameObject::Create("Plane");
        plane->GetTransform()->SetPosition({0, -0.5f, 0});
        plane->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* go = GameObject::Create("Box");
            btVector3 p = StartOf(i);
            go->GetTransform()->SetPosition({p.x(), p.y(), p.z()});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
            go->AddComponent<Listener>();
        }
        world->SyncTransforms();
    }
};

// The solver's own world with the settings our layer gives its world and bodies.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape planeShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene() {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Friction multiplies per contact: sqrt(0.6) on each side gives the layer's combined 0.6.
        const float friction = std::sqrt(0.6f);
        btRigidBody::btRigidBodyConstructionInfo planeInfo(0, nullptr, &planeShape);
        bodies.push_back(std::make_unique<btRigidBody>(planeInfo));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        bodies.back()->setFriction(friction);
        world.addRigidBody(bodies.back().get());
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        // The layer's default angular drag of 0.05 per second, as the solver's damping.
        const float angularDamping = 1.0f - std::pow(1.0f + kStep * 0.05f, -1.0f / kStep);
        for (int i = 0; i < kBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* b = bodies.back().get();
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), StartOf(i)));
            b->setFriction(friction);
            b->setDamping(0, angularDamping);
            b->setSleepingThresholds(0.1f, 0.1f);
            world.addRigidBody(b);
        }
    }
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

template <class Scene, class StepFn>
double TimeRun(StepFn step) {
    auto scene = std::make_unique<Scene>();
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) step(*scene);
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void StepBare(BareScene& s) {
    s.world.stepSimulation(kStep, 0, kStep);
}
void StepSolverOfLayer(LayerScene& s) {
    s.world->BulletWorld().stepSimulation(kStep, 0, kStep);
}
void StepLayer(LayerScene& s) {
    s.world->Simulate(kStep);
}

template <class Scene, void (*Step)(Scene&)>
void BM_Run(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        double us = TimeRun<Scene>(Step);
        state.SetIterationTime(us * 1e-6);
        total += us;
    }
    state.counters["us_per_step"] = total / static_cast<double>(state.iterations() * kSteps);
}
BENCHMARK(BM_Run<BareScene, StepBare>)
    ->Name("BM_BareSolver")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_Run<LayerScene, StepSolverOfLayer>)
    ->Name("BM_SolverOfLayer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_Run<LayerScene, StepLayer>)
    ->Name("BM_Layer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The ratio itself: the three runs interleaved round by round, so a change in machine load touches all alike.
void BM_LayerOverBareSolver(benchmark::State& state) {
    double bare = 0, solver = 0, layer = 0;
    for (auto _ : state) {
        bare += TimeRun<BareScene>(StepBare);
        solver += TimeRun<LayerScene>(StepSolverOfLayer);
        layer += TimeRun<LayerScene>(StepLayer);
    }
    const double steps = static_cast<double>(state.iterations() * kSteps);
    state.counters["bare_us"] = bare / steps;
    state.counters["solver_of_layer_us"] = solver / steps;
    state.counters["layer_us"] = layer / steps;
    state.counters["ratio"] = layer / bare;
    Results()["bare"] = bare / steps;
    Results()["solverOfLayer"] = solver / steps;
    Results()["layer"] = layer / steps;
}
BENCHMARK(BM_LayerOverBareSolver)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& r = Results();
    if (r.count("bare") && r.count("layer")) {
        std::printf(
            "\n500 boxes, per fixed step: bare solver %.1f us, solver of our world %.1f us, our layer %.1f us\n",
            r["bare"], r.count("solverOfLayer") ? r["solverOfLayer"] : 0.0, r["layer"]);
        std::printf("our layer / bare solver = %.3f (budget 1.30)\n", r["layer"] / r["bare"]);
    }
    return 0;
}
