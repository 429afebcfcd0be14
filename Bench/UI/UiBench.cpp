// UI costs against a same-run baseline: a canvas of 2,000 widgets (images, texts and buttons in rows of a
// horizontal group, inside a vertical group) laid out in full and raycast once per frame, against a plain loop
// doing the same arithmetic (the rect maths of 2,000 rects from their parents and anchors, then a point-in-rect
// test over all of them). A third case is a steady frame of the runtime with the event system and a moving
// mouse: layout clean, one raycast plus enter/exit dispatch.
#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kRows = 400;
constexpr int kWidgetsPerRow = 5;  // row background, icon, label, button, button label
constexpr int kWidgets = kRows * kWidgetsPerRow;

RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->GetTransform());
}

RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectOf(go)->SetSizeDelta(size);
    return RectOf(go);
}

// The widget tree; returns the root of its layout.
RectTransform* BuildCanvas() {
    Screen::SetSize(1280, 720);
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    RectTransform* list = MakeRect("List", canvasObject->GetTransform(), {1200, 700});
    auto* column = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(2);
    column->SetChildControlWidth(true);
    column->SetChildForceExpandHeight(false);
    for (int r = 0; r < kRows; ++r) {
        RectTransform* row = MakeRect("Row", list, {0, 1.5f});
        row->GetGameObject()->AddComponent<Image>();
        auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(4);
        h->SetPadding({4, 4, 0, 0});
        h->SetChildControlHeight(true);
        h->SetChildForceExpandWidth(false);
        MakeRect("Icon", row, {20, 20})->GetGameObject()->AddComponent<Image>();
        auto* label = MakeRect("Label", row, {300, 20})->GetGameObject()->AddComponent<Text>();
        label->SetText("视力训练第" + std::to_string(r) + "课");
        RectTransform* buttonRect = MakeRect("Button", row, {120, 20});
        buttonRect->GetGameObject()->AddComponent<Image>();
        buttonRect->GetGameObject()->AddComponent<Button>();
        RectTransform* buttonLabel = MakeRect("Text", buttonRect, {0, 0});
        buttonLabel->Stretch();
        auto* t = buttonLabel->GetGameObject()->AddComponent<Text>();
        t->SetText("开始");
        t->RaycastTarget = false;
    }
    LayoutRebuilder::ForceRebuild(list);
    return list;
}

// A point that moves over the list, so raycasts hit different rows.
Vector2 ProbePoint(int64_t i) {
    return {100.0f + static_cast<float>((i * 37) % 1000), 20.0f + static_cast<float>((i * 13) % 680)};
}

void BM_UiLayoutAndRaycast(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Warning);
    Runtime rt;
    RectTransform* root = BuildCanvas();
    std::vector<RaycastResult> hits;
    int64_t i = 0;
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuild(root);
        GraphicRaycaster::RaycastAll(ProbePoint(i++), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_UiLayoutAndRaycast)->Unit(benchmark::kMicrosecond);

// The same number of rects as plain data: each rect's size and pivot position from its parent's rect, its
// anchors, pivot and size delta (what a rect transform computes), then a point-in-rect test over all of them.
void BM_BaselineRectMath(benchmark::State& state) {
    struct R {
        int parent;
        float anchorMinX, anchorMinY, anchorMaxX, anchorMaxY, pivotX, pivotY, sizeX, sizeY, posX, posY;
        float minX, minY, maxX, maxY, worldX, worldY;
    };
    std::vector<R> rects;
    rects.push_back({-1, 0, 0, 0, 0, 0.5f, 0.5f, 1280, 720, 640, 360, 0, 0, 0, 0, 0, 0});
    for (int r = 0; r < kRows; ++r) {
        const int row = static_cast<int>(rects.size());
        rects.push_back({0, 0, 1, 1, 1, 0.5f, 0.5f, 0, 20, 0, -22.0f * r, 0, 0, 0, 0, 0, 0});
        for (int k = 1; k < kWidgetsPerRow; ++k) {
            rects.push_back({row, 0, 1, 0, 1, 0.5f, 0.5f, 100, 20, 110.0f * k, -10, 0, 0, 0, 0, 0, 0});
        }
    }
    int64_t i = 0;
    for (auto _ : state) {
        for (R& r : rects) {
            float pMinX = 0, pMinY = 0, pW = 0, pH = 0, pWorldX = 0, pWorldY = 0;
            if (r.parent >= 0) {
                const R& p = rects[static_cast<size_t>(r.parent)];
                pMinX = p.minX;
                pMinY = p.minY;
                pW = p.maxX - p.minX;
                pH = p.maxY - p.minY;
                pWorldX = p.worldX;
                pWorldY = p.worldY;
            }
            const float w = pW * (r.anchorMaxX - r.anchorMinX) + r.sizeX;
            const float h = pH * (r.anchorMaxY - r.anchorMinY) + r.sizeY;
            const float refX = pMinX + pW * (r.anchorMinX + (r.anchorMaxX - r.anchorMinX) * r.pivotX);
            const float refY = pMinY + pH * (r.anchorMinY + (r.anchorMaxY - r.anchorMinY) * r.pivotY);
            r.worldX = pWorldX + refX + r.posX;
            r.worldY = pWorldY + refY + r.posY;
            r.minX = -r.pivotX * w;
            r.minY = -r.pivotY * h;
            r.maxX = r.minX + w;
            r.maxY = r.minY + h;
        }
        const Vector2 p = ProbePoint(i++);
        int top = -1;
        for (size_t k = 0; k < rects.size(); ++k) {
            const R& r = rects[k];
            if (p.x >= r.worldX + r.minX && p.x <= r.worldX + r.maxX && p.y >= r.worldY + r.minY &&
                p.y <= r.worldY + r.maxY) {
                top = static_cast<int>(k);
            }
        }
        benchmark::DoNotOptimize(top);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_BaselineRectMath)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithMovingPointer(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Warning);
    Runtime rt;
    BuildCanvas();
    EventSystem::Install(rt);
    rt.Step(0.016);
    int64_t i = 0;
    for (auto _ : state) {
        rt.GetInput().InjectMouseMove(ProbePoint(i++));
        rt.Step(0.016);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_UiFrameWithMovingPointer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(1e6);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ui = reporter.Times.find("BM_UiLayoutAndRaycast");
    const auto base = reporter.Times.find("BM_BaselineRectMath");
    if (ui != reporter.Times.end() && base != reporter.Times.end() && base->second > 0) {
        std::printf("%d widgets laid out and raycast: %.1f us; plain rect maths: %.1f us; ratio %.1f\n", kWidgets,
                    ui->second, base->second, ui->second / base->second);
    } else {
        std::printf("no baseline in this run: no ratio\n");
    }
    return 0;
}
