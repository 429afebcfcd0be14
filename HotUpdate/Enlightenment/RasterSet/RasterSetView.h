#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetItem.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <string>
#include <vector>

class RasterSetMgr;

// The raster screen's list: the type toggles (each named after its entry's index in the raster list), five names a
// page, the page text and the arrows, and the help video.
class RasterSetView : public Engine::Component {
public:
    static constexpr int kPageSize = 5;
    static inline const std::string NoRasterTip = "暂未检索到光栅！";
    static inline const std::string HelpVideoName = "光栅设置视频";

    Engine::Handle<Engine::Text> TextPageNumber;
    Engine::Handle<Engine::Toggle> ToggleAll;
    Engine::Handle<LoadVideoUrl> GuidanceVideo;
    std::vector<Engine::Handle<RasterSetItem>> RasterItemList;

    static std::string HelpVideoUrl();

    // The "all" type from page 1.
    void InitPanel();
    void ToggleGratingType(Engine::Toggle* toggle);
    void RefreshRasterList();
    void CreatingRasterItem();
    // true: the next page, false: the previous one, wrapping both ways.
    void ButtonArrow(bool flag);
    void ButGuidance(Engine::GameObject* panel);

    int Page() const { return _page; }
    int TotalPage() const { return _totalPage; }
    int TypeIndex() const { return _typeIndex; }
    const std::vector<std::string>& Names() const { return _gratingConfiguration; }

private:
    void ShowPageNumber();

    RasterSetMgr* _mgr = nullptr;
    Engine::Handle<Engine::Toggle> _typeToggle;
    int _typeIndex = -1;
    std::vector<std::string> _gratingConfiguration;
    int _page = 0;
    int _totalPage = 0;
};
