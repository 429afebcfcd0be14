#pragma once

#include "Scripts/Tools/Singleton.h"

// The raster list shown by the raster selection screen. Loading the list itself comes with that screen; until
// then the start-up's request is only remembered.
class RasterSetMgr : public Singleton<RasterSetMgr> {
public:
    void InitRasterConfig() { _initRequested = true; }
    bool InitRequested() const { return _initRequested; }

private:
    bool _initRequested = false;
};
