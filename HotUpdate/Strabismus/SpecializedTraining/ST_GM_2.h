#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GMBase.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_2.h"

#include <vector>

namespace Engine {
class GameObject;
class Image;
class Transform;
}  // namespace Engine

// The flat numbered line: interface items on the line's points and a progress bar along the line that fills from
// the first picture to the last.
class ST_GM_2 : public ST_GMBase {
public:
    static constexpr float kBarStepSeconds = 0.1f;

    Engine::Handle<Engine::GameObject> STItem2;
    Engine::Handle<Engine::Transform> LinesCanvas;

    ST_GM_2();

    void Update() override;
    size_t ItemCount() const override { return _instantiateSI2.size(); }
    const std::vector<Engine::Handle<ST_item_2>>& Items() const { return _instantiateSI2; }
    Engine::Image* ProgressBar() const { return _imageProgressBar.Get(); }

protected:
    void SkinBundleLoaded(SkinPicker::Pictures pictures) override;
    void ShowItem(size_t k) override;
    void OpenSettlementPanel() override;
    void OnNumberChosen() override;
    void BeforeSkinRequest() override { Picker.StoreChoice(); }

private:
    void InstantiateTime(int time);
    void PlayAudioClip(const std::string& name) const;

    std::vector<Engine::Handle<ST_item_2>> _instantiateSI2;
    Engine::Handle<Engine::Image> _imageProgressBar;
    bool _isfillAmount = false;
    float _fillAmount = 0.0f;
    float _timer = 0.0f;
};
