#pragma once

#include "HotUpdate/Enlightenment/RasterSet/RasterSetView.h"
#include "Scripts/Control/ScreenCtr.h"

#include <string>

// The raster screen's controller: finds its view "RasterSet" when it starts and draws the "all" type. Panels, the
// teacher link, the way home and the stack's clearing come from ScreenCtr.
class RasterSetCtr : public ScreenCtr<RasterSetCtr, RasterSetView> {
protected:
    std::string ScreenName() const override { return "RasterSet"; }
    void OnScreenStart() override {
        if (RasterSetView* view = View()) view->InitPanel();
    }
};
