/*
 * Shows one loading amount as both a bar and a percentage, with SetLoadingAmount driving the two
 * together.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingViewController.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <cmath>

// Rounding hides the small errors of repeated float additions: a sum just under 0.14 still gives
// "14%", and 0.3333 gives "33.33%".
std::string H_S_LoadingViewController::PercentText(float amount) {
    const float percent = amount * 100.0f;
    // Two decimals, halves to even, then the shortest text of that value.
    const double hundredths = std::nearbyint(static_cast<double>(percent) * 100.0);
    return Engine::Format::Shortest(hundredths / 100.0) + "%";
}

void H_S_LoadingViewController::OnCloned(const Engine::CloneMap& map) {
    loadingSliderImage = map.Remap(loadingSliderImage);
    loadingPercentText = map.Remap(loadingPercentText);
}

// Only the bar is emptied; the percentage keeps its last text until the next SetLoadingAmount.
void H_S_LoadingViewController::OnShow() {
    if (Engine::Image* bar = loadingSliderImage.Get()) bar->SetFillAmount(0.0f);
}

void H_S_LoadingViewController::OnClose() {
    if (Engine::Image* bar = loadingSliderImage.Get()) bar->SetFillAmount(0.0f);
    GetGameObject()->SetActive(false);
}

void H_S_LoadingViewController::SetLoadingAmount(float amount) {
    if (Engine::Image* bar = loadingSliderImage.Get()) bar->SetFillAmount(amount);
    if (Engine::Text* text = loadingPercentText.Get()) text->SetText(PercentText(amount));
}
