/*
 * Runs the raster list: a chosen type gives a list of names, the list gives a page count, and the
 * page decides what the slots show. A type change always starts again at the first page, while the
 * arrows only move the page within the names already held. Pages are counted from 0 inside and
 * from 1 on screen.
 */
#include "HotUpdate/Enlightenment/RasterSet/RasterSetView.h"

#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Scripts/Tools/OtherTool.h"

#include <charconv>

namespace {

// The toggle's object name read as an entry index; -1 when it is not a number.
int IndexOf(const Engine::Toggle& toggle) {
    const std::string& name = toggle.GetGameObject()->Name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to be used up: "6" gives 6, while "6a" stops early and gives -1, as does
    // an empty name.
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

}  // namespace

std::string RasterSetView::HelpVideoUrl() {
    return HttpsConfig::ResourceUrl + "/VideoPlayer/RasterSet/Help.mp4";
}

void RasterSetView::InitPanel() {
    _mgr = &RasterSetMgr::GetInstance();
    if (Engine::Toggle* all = ToggleAll.Get()) {
        // Switched on silently and then handled by the direct call below, so the choice does not
        // depend on the listener.
        all->SetIsOnWithoutNotify(true);
        ToggleGratingType(all);
    }
}

void RasterSetView::ToggleGratingType(Engine::Toggle* toggle) {
    // Skips the toggle that is being switched off, and a repeated tap on the current type, which
    // would otherwise throw the user back to the first page.
    if (!toggle || !toggle->IsOn() || toggle == _typeToggle.Get()) return;
    // A toggle may report before InitPanel has run, so the manager is fetched here as well.
    if (!_mgr) _mgr = &RasterSetMgr::GetInstance();
    _typeIndex = IndexOf(*toggle);
    // An entry the list does not have (still loading, failed, or fewer types than toggles) shows no names.
    _gratingConfiguration = _mgr->NamesAt(_typeIndex);
    RefreshRasterList();
    _typeToggle = toggle;
}

void RasterSetView::RefreshRasterList() {
    _page = 0;
    const int count = static_cast<int>(_gratingConfiguration.size());
    // Rounds up: 11 names make (11 + 4) / 5 = 3 pages, 10 names make 2, and none make 0.
    _totalPage = (count + kPageSize - 1) / kPageSize;
    CreatingRasterItem();
    ShowPageNumber();
}

void RasterSetView::CreatingRasterItem() {
    const int count = static_cast<int>(_gratingConfiguration.size());
    for (size_t i = 0; i < RasterItemList.size(); ++i) {
        RasterSetItem* item = RasterItemList[i].Get();
        if (!item) continue;
        // With 12 names on page 2, slots 0 and 1 show names 10 and 11, and slots 2 to 4 are
        // hidden.
        const int index = static_cast<int>(i) + _page * kPageSize;
        const bool shown = static_cast<int>(i) < kPageSize && index < count;
        item->GetGameObject()->SetActive(shown);
        if (shown) item->InitItem(index, _gratingConfiguration[static_cast<size_t>(index)]);
    }
}

void RasterSetView::ButtonArrow(bool flag) {
    // Without names there are 0 pages, and a step back would leave _page at -1.
    if (_gratingConfiguration.empty()) {
        OtherTool::TipWarning(NoRasterTip);
        return;
    }
    _page += flag ? 1 : -1;
    // With 3 pages, a step forward from page 2 gives 3 and wraps to 0; a step back from 0 gives -1
    // and wraps to 2.
    if (_page >= _totalPage) _page = 0;
    if (_page < 0) _page = _totalPage - 1;
    ShowPageNumber();
    CreatingRasterItem();
}

void RasterSetView::ButGuidance(Engine::GameObject* panel) {
    // The player is inside the panel, so the panel is opened before the load begins.
    ScreenCtrBase::OpenObject(panel);
    if (LoadVideoUrl* video = GuidanceVideo.Get()) video->VideoLoading(HelpVideoName, HelpVideoUrl());
}

void RasterSetView::ShowPageNumber() {
    if (Engine::Text* text = TextPageNumber.Get()) {
        text->SetText(std::to_string(_page + 1) + "/" + std::to_string(_totalPage));
    }
}
