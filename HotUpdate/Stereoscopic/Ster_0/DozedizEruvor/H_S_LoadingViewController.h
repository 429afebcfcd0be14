#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

#include <string>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// The loading view: a bar filled to the amount and its percentage.
class H_S_LoadingViewController : public H_S_BaseViewController {
public:
    Engine::Handle<Engine::Image> loadingSliderImage;
    Engine::Handle<Engine::Text> loadingPercentText;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnShow() override;
    void OnClose() override;
    void SetLoadingAmount(float amount);
    // amount x 100 to two decimals, halves to even, in its shortest form, then "%": 0.02 gives "2%".
    static std::string PercentText(float amount);
};
