// Engine core costs against same-run baselines: a frame of updating components against a plain loop of
// virtual calls, routine resumption against plain callbacks ticking the same components (and bare coroutines, the
// floor under any scheduler), and handle access against a raw pointer.
#include "Bench/Support/BenchSupport.h"
#include "Engine/Core/Runtime.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int kCount = 10000;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameOfUpdatingComponents(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < kCount; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    rt.Step(0.016);
    for (auto _ : state) rt.Step(0.016);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Unit(benchmark::kMicrosecond);

// The same components, made the same way, called through a plain loop of virtual calls.
void BM_BaselineVirtualCalls(benchmark::State& state) {
    Runtime rt;
    std::vector<Component*> items;
    for (int i = 0; i < kCount; ++i) items.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    for (auto _ : state) {
        for (Component* c : items) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineVirtualCalls)->Unit(benchmark::kMicrosecond);

struct Looper : Component {
    long ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("Host");
    for (int i = 0; i < kCount; ++i) {
        auto* l = host->AddComponent<Looper>();
        l->StartCoroutine(l->Loop());
    }
    rt.Step(0.016);
    for (auto _ : state) rt.Step(0.016);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Unit(benchmark::kMicrosecond);

// The same 10,000 components, made the same way, each ticked by a plain callback instead of a routine.
void BM_BaselinePlainCallbacks(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("Host");
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kCount; ++i) {
        auto* l = host->AddComponent<Looper>();
        callbacks.push_back([l] { ++l->ticks; });
    }
    for (auto _ : state) {
        for (auto& c : callbacks) c();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselinePlainCallbacks)->Unit(benchmark::kMicrosecond);

// The floor under any scheduler: the same components, each ticked by a bare coroutine of its own that suspends
// after every tick, resumed from a plain list with no waits, owners or stops to keep.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine Tick(Looper* l) {
    for (;;) {
        ++l->ticks;
        co_await std::suspend_always{};
    }
}

void BM_FloorBareCoroutines(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("Host");
    std::vector<std::coroutine_handle<>> coroutines;
    for (int i = 0; i < kCount; ++i) coroutines.push_back(Tick(host->AddComponent<Looper>()).handle);
    for (auto _ : state) {
        for (auto c : coroutines) c.resume();
        benchmark::ClobberMemory();
    }
    for (auto c : coroutines) c.destroy();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FloorBareCoroutines)->Unit(benchmark::kMicrosecond);

void BM_HandleAccess(benchmark::State& state) {
    Runtime rt;
    std::vector<Handle<Spinner>> handles;
    for (int i = 0; i < kCount; ++i) handles.emplace_back(GameObject::Create("S")->AddComponent<Spinner>());
    for (auto _ : state) {
        for (auto& h : handles) h.Get()->angle += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HandleAccess)->Unit(benchmark::kMicrosecond);

void BM_BaselineRawPointerAccess(benchmark::State& state) {
    Runtime rt;
    std::vector<Spinner*> ptrs;
    for (int i = 0; i < kCount; ++i) ptrs.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    for (auto _ : state) {
        for (auto* p : ptrs) p->angle += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineRawPointerAccess)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(
        argc, argv,
        {{"BM_FrameOfUpdatingComponents", "BM_BaselineVirtualCalls", "10,000 updates"},
         {"BM_RoutinesResumedPerFrame", "BM_BaselinePlainCallbacks", "10,000 routines resumed"},
         {"BM_FloorBareCoroutines", "BM_BaselinePlainCallbacks", "10,000 bare coroutines"},
         {"BM_HandleAccess", "BM_BaselineRawPointerAccess", "10,000 handle accesses"}});
}
