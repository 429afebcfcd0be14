/*
 * Builds the raster selection screen in code: type toggles, five name slots, pager, teacher button
 * and help panel. The view component is created first, and each helper then hangs its widgets
 * under the screen root and stores the ones the view needs in the view's handles. Input runs back
 * through listeners that hold handles and check them, so a late callback on a destroyed view does
 * nothing. The raster names and the page number are left blank here, because the view writes them
 * when the controller starts it.
 */
#include "HotUpdate/Enlightenment/RasterSet/RasterSetSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetCtr.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetItem.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

// The labels of the type toggles, by the index of the type in the raster list (the screen shows these, never the
// list's type names), and of the "all" toggle after them.
constexpr std::array<const char*, 6> kTypeLabels{"平移", "旋转", "切换", "闪烁", "动画", "组合"};
constexpr const char* kAllLabel = "全部";
// The pitch of the rows, not the height of a slot: each slot is 14 units shorter, which leaves the
// gap between neighbours.
constexpr float kSlotHeight = 150.0f;

// One toggle per type of the list as loaded, named after its index, and the "all" toggle named after the "all"
// entry's index. While the list is empty (still loading, or the download failed at start) the toggles of the
// built-in list's types stand there and show no names.
void BuildTypes(const Engine::Scene& scene, RasterSetView* view, Transform* root) {
    const size_t entries = RasterSetMgr::GetInstance().RasterList().size();
    // The last entry of the list is "all", so it is not counted as a type: 7 entries give 6 types.
    // The test for an empty list also keeps the unsigned subtraction from wrapping round to a huge
    // count.
    const size_t types = entries > 0 ? entries - 1 : kTypeLabels.size();
    GameObject* row = UiKit::Rect("Types", root, {0.5f, 0.5f}, {1040.0f, 120.0f}, {0.0f, 620.0f});
    auto* group = row->AddComponent<Engine::ToggleGroup>();
    // The extra one is the "all" toggle: with 6 types, 7 toggles share the row at about 148.6
    // units each.
    const float width = 1040.0f / static_cast<float>(types + 1);
    // The loop runs through i == types on purpose, as that last round makes the "all" toggle.
    for (size_t i = 0; i <= types; ++i) {
        // Types beyond the built-in labels get a numbered one: index 6 of a list with 7 types
        // becomes "类型7".
        const std::string label = i == types               ? kAllLabel
                                  : i < kTypeLabels.size() ? kTypeLabels[i]
                                                           : "类型" + std::to_string(i + 1);
        // The name must stay the plain index, because the view parses it to find the entry. The
        // offset centres the row: with 6 types, toggle 0 lies at (0 - 3) * 148.6 = -445.7, toggle
        // 3 at 0 and toggle 6 at 445.7.
        GameObject* box = UiKit::Rect(std::to_string(i), row->GetTransform(), {0.5f, 0.5f}, {width - 12.0f, 100.0f},
                                      {(static_cast<float>(i) - static_cast<float>(types) / 2.0f) * width, 0.0f});
        SceneUi::Picture(box, scene, "TypeOff", ScenePalette::AccentSoft);
        Engine::Image* on =
            SceneUi::Picture(UiKit::Stretched("Checkmark", box->GetTransform()), scene, "TypeOn", kAccent, false);
        UiKit::AddText(UiKit::Stretched("Label", box->GetTransform()), label, 40, kInk);
        auto* toggle = box->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(on);
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(group);
        // Added after the state and the group are set, so nothing during set-up reaches the view.
        // The listener runs for toggles going off as well as on, and the view sorts those out
        // itself.
        toggle->OnValueChanged.Add([v = Handle<RasterSetView>(view), t = Handle<Engine::Toggle>(toggle)](bool) {
            if (v.Alive()) v->ToggleGratingType(t.Get());
        });
        // The view selects this toggle when the screen starts, so it needs the handle by then.
        if (i == types) view->ToggleAll = toggle;
    }
}

// Makes the fixed set of slots that every page reuses. Turning a page creates no objects: the view
// refills these slots and hides the ones it has no name for.
void BuildSlots(const Engine::Scene& scene, RasterSetView* view, Transform* root) {
    // The card is exactly five rows high, 5 * 150 = 750, so a change of RasterSetView::kPageSize
    // needs a change here too.
    GameObject* list = UiKit::Rect("RasterList", root, {0.5f, 0.5f}, {960.0f, 5 * kSlotHeight}, {0.0f, 130.0f});
    SceneUi::Picture(list, scene, "ListCard", ScenePalette::Card, false);
    // One mark at a time: the newest pick.
    auto* marks = list->AddComponent<Engine::ToggleGroup>();
    // A page may have no mark at all: RasterSetItem::InitItem switches every slot it fills off,
    // and the group has to accept that.
    marks->SetAllowSwitchOff(true);
    for (int i = 0; i < RasterSetView::kPageSize; ++i) {
        // Slots hang from the top edge of the card, each centred in its row: slot 0 at -75, slot 4
        // at -675.
        GameObject* slot =
            UiKit::Rect("Item" + std::to_string(i), list->GetTransform(), {0.5f, 1.0f}, {920.0f, kSlotHeight - 14.0f},
                        {0.0f, -(static_cast<float>(i) + 0.5f) * kSlotHeight});
        SceneUi::Picture(slot, scene, "Slot", ScenePalette::Field);
        auto* item = slot->AddComponent<RasterSetItem>();
        Transform* s = slot->GetTransform();
        item->TextName = UiKit::LeftLabel("TextName", s, "", 40, kInk, {700.0f, 100.0f}, {470.0f, 0.0f});
        GameObject* box = UiKit::Rect("ToggleSelect", s, {1.0f, 0.5f}, {80.0f, 80.0f}, {-70.0f, 0.0f});
        SceneUi::Picture(box, scene, "SelectBox", ScenePalette::ToggleBox, false);
        Engine::Image* mark =
            SceneUi::Picture(UiKit::Stretched("Checkmark", box->GetTransform()), scene, "SelectOn", kAccent, false);
        auto* select = box->AddComponent<Engine::Toggle>();
        select->SetCheckmark(mark);
        select->SetIsOnWithoutNotify(false);
        select->SetGroup(marks);
        item->ToggleSelect = select;
        // The button sits on the whole slot, so a tap anywhere on the row picks the raster; the
        // item then switches the mark on itself.
        slot->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(item, &RasterSetItem::ButOnClick));
        // The order matters: the view takes the position in this list as the row on the page, so
        // slots must be added from top to bottom.
        view->RasterItemList.emplace_back(item);
    }
}

// Places the two arrows on either side of the page text. Both call the same view method, with
// false for back and true for forward.
void BuildPager(const Engine::Scene& scene, RasterSetView* view, Transform* root) {
    GameObject* pager = UiKit::Rect("Pager", root, {0.5f, 0.5f}, {960.0f, 140.0f}, {0.0f, -370.0f});
    Transform* p = pager->GetTransform();
    ScreenLayout::SoftButton("ButPrevious", p, scene, "上一页", {260.0f, 120.0f}, {-330.0f, 0.0f},
                             [v = Handle<RasterSetView>(view)] {
                                 if (v.Alive()) v->ButtonArrow(false);
                             });
    // Empty until the view's first refresh, which writes the current page and the page count.
    view->TextPageNumber = UiKit::Label("TextPageNumber", p, "", 52, kInk, {300.0f, 100.0f}, {0.0f, 0.0f});
    ScreenLayout::SoftButton("ButNext", p, scene, "下一页", {260.0f, 120.0f}, {330.0f, 0.0f},
                             [v = Handle<RasterSetView>(view)] {
                                 if (v.Alive()) v->ButtonArrow(true);
                             });
}

// Builds the help panel and returns it, since the button that opens it stands in the top bar,
// outside the panel. The view gets the video loader, so that it can start the film when the panel
// opens.
GameObject* BuildHelp(const Engine::Scene& scene, RasterSetView* view, Transform* root) {
    GameObject* body = nullptr;
    // Modal hands back two objects: the panel as a whole, which is opened and closed, and through
    // the last argument the body, which holds the content.
    GameObject* panel = ScreenLayout::Modal("HelpPanel", root, scene, {1000.0f, 900.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "怎么选光栅", 56, kInk, {800.0f, 100.0f}, {0.0f, 370.0f});
    LoadVideoUrl* video = SceneUi::VideoScreen("GuidanceVideo", b, {900.0f, 506.0f}, {0.0f, 40.0f}, kAccent);
    view->GuidanceVideo = video;
    ScreenLayout::SoftButton("ButClose", b, scene, "关闭", {360.0f, 130.0f}, {0.0f, -340.0f},
                             [v = Handle<LoadVideoUrl>(video), p = Handle<GameObject>(panel)] {
                                 // The film is paused before its panel is closed, as the player
                                 // lies inside that panel.
                                 if (v.Alive()) v->ButtonVideoPause();
                                 ScreenCtrBase::CloseObject(p.Get());
                             });
    return panel;
}

}  // namespace

// Objects (for buttons and tests): RasterSetCanvas/RasterSet/{TopBar/{ButBackHome,ButGuidance},Types/<0..N>,
// RasterList/Item<0..4>/{TextName,ToggleSelect}, Pager/{ButPrevious,TextPageNumber,ButNext}, ButTouchTeacher,
// HelpPanel/Body/{GuidanceVideo,ButClose}}
void RasterSetSceneBuilder::Build(Engine::Scene& scene) {
    // Returns the "RasterSet" object, the name under which the controller looks for its view. The
    // name here and the one in RasterSetCtr::ScreenName must stay the same.
    GameObject* screen = ScreenLayout::ScreenRoot("RasterSetCanvas", "RasterSet", scene);
    auto* view = screen->AddComponent<RasterSetView>();
    // The controller goes on the parent, one level above the view it searches for.
    screen->GetTransform()->Parent()->GetGameObject()->AddComponent<RasterSetCtr>();
    Transform* root = screen->GetTransform();
    Transform* bar = ScreenLayout::TopBar(root, scene, "光栅选择", "ButBackHome", [] { ScreenCtrBase::ButBackHome(); });
    UiKit::Label("Hint", root, "选一款喜欢的光栅，训练时它会出现在画面后面", 38, kMuted, {1000.0f, 70.0f},
                 {0.0f, 760.0f});
    // The raster list is read once, at this point: the number of toggles does not change if the
    // list finishes loading later.
    BuildTypes(scene, view, root);
    BuildSlots(scene, view, root);
    BuildPager(scene, view, root);
    ScreenLayout::MainButton("ButTouchTeacher", root, scene, "联系老师", {600.0f, 140.0f}, {0.0f, -600.0f},
                             [] { ScreenCtrBase::ButTouchTeacher(); });
    // Built before the help button, whose listener needs a handle to the finished panel.
    GameObject* help = BuildHelp(scene, view, root);
    ScreenLayout::SoftButton("ButGuidance", bar, scene, "帮助", {200.0f, 100.0f}, {410.0f, 0.0f},
                             [v = Handle<RasterSetView>(view), h = Handle<GameObject>(help)] {
                                 if (v.Alive()) v->ButGuidance(h.Get());
                             });
}
