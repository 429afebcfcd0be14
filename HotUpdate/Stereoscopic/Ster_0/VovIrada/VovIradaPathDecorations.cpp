/*
 * Runs the shared set-up of path decorations and supplies the random draws and timing helpers that
 * the derived controllers use.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaEasyType.h"

#include <algorithm>

void VovIradaPathDecorations::OnEnable() {
    StartCoroutine(SetUp());
}

void VovIradaPathDecorations::OnCloned(const Engine::CloneMap& map) {
    // Decorations returns the derived class's array by reference, so the remapped handles are
    // stored in place.
    for (auto& h : Decorations()) h = map.Remap(h);
}

Engine::Routine VovIradaPathDecorations::SetUp() {
    co_await Engine::NextFrame();
    for (const auto& h : Decorations()) {
        // Empty or dead entries are skipped and the rest are still placed.
        if (Engine::GameObject* decoration = h.Get()) Place(*decoration);
    }
}

float VovIradaPathDecorations::WholeDegree() {
    return static_cast<float>(Engine::Random::RangeExclusive(0, 360));
}

bool VovIradaPathDecorations::FirstChoice() {
    return Engine::Random::Value01() <= 0.5f;
}

float VovIradaPathDecorations::Progress(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

float VovIradaPathDecorations::Share(float elapsed, float duration) {
    return std::clamp(Progress(elapsed, duration), 0.0f, 1.0f);
}

float VovIradaPathDecorations::Eased(VovIradaLerpType type, float elapsed, float duration) {
    // The clamp follows the curve, which may receive a progress above 1: 1.1 seconds of 1 enters
    // as 1.1, while Share would already give 1.
    return std::clamp(VovIradaEasyType::MatchedLerpType(type, Progress(elapsed, duration)), 0.0f, 1.0f);
}
