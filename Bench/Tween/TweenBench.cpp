// Tween cost against a same-run baseline: a frame with 5,000 running DOMove tweens against a plain loop that
// does the same easing and lerp arithmetic into the same transforms.
#include "Bench/Support/BenchSupport.h"
#include "Engine/Core/Math/Easing.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

constexpr int kCount = 5000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDuration = 2.0f;

Vector3 EndOf(int i) {
    return {static_cast<float>(i % 100), static_cast<float>(i / 100), 1.0f};
}

std::vector<Transform*> MakeTransforms() {
    std::vector<Transform*> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) out.push_back(GameObject::Create("Mover")->GetTransform());
    return out;
}

void BM_FrameOf5000MoveTweens(benchmark::State& state) {
    Runtime rt;
    auto transforms = MakeTransforms();
    for (int i = 0; i < kCount; ++i) {
        DOMove(transforms[static_cast<size_t>(i)], EndOf(i), kDuration).SetLoops(-1, LoopType::Yoyo);
    }
    rt.Step(kFrame);  // tweens made outside a frame start in the next one
    for (auto _ : state) rt.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOf5000MoveTweens)->Unit(benchmark::kMicrosecond);

// The same transforms and motion without the tween machinery: per transform its own clock and duration, the yoyo
// loop position, OutQuad, a lerp from its start and a world-position write, in one plain loop. The duration is
// data, as a tween's is: a constant would let the compiler turn both divisions into multiplications.
void BM_BaselinePlainEaseAndLerp(benchmark::State& state) {
    Runtime rt;
    auto transforms = MakeTransforms();
    std::vector<double> elapsed(kCount, 0.0);
    std::vector<float> durations(kCount, kDuration);
    std::vector<Vector3> starts(kCount), ends(kCount);
    for (int i = 0; i < kCount; ++i) {
        starts[static_cast<size_t>(i)] = transforms[static_cast<size_t>(i)]->Position();
        ends[static_cast<size_t>(i)] = EndOf(i);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) {
            elapsed[i] += kFrame;
            const double duration = durations[i];
            const double loop = std::floor(elapsed[i] / duration);
            double u = (elapsed[i] - loop * duration) / duration;
            if (static_cast<int64_t>(loop) & 1) u = 1.0 - u;
            const float e = Easing::Evaluate(Ease::OutQuad, static_cast<float>(u));
            transforms[i]->SetPosition(Vector3::LerpUnclamped(starts[i], ends[i], e));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselinePlainEaseAndLerp)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(
        argc, argv, {{"BM_FrameOf5000MoveTweens", "BM_BaselinePlainEaseAndLerp", "5,000 move tweens"}});
}
