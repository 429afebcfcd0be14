#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

#include <string>

// One name slot of the raster screen; its button picks the raster it shows.
class RasterSetItem : public Engine::Component {
public:
    static inline const std::string RasterKey = "AmblyopiaTrainRaster";
    static inline const std::string ChosenTip = "你的光栅选择成功！\n快来训练吧！";

    Engine::Handle<Engine::Text> TextName;
    Engine::Handle<Engine::Toggle> ToggleSelect;

    // The stored choice is not marked when the list is drawn.
    void InitItem(int index, const std::string& name);
    void ButOnClick();

    int Index() const { return _index; }

private:
    int _index = -1;
};
