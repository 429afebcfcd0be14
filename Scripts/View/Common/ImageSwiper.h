#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/View/Common/SwipeDir.h"
#include "Scripts/View/Common/TipNode.h"

#include <functional>
#include <vector>

// An image carousel on a scroll view whose content lays its pictures out in a row or column (a horizontal or
// vertical layout group). Every swipeDura seconds of game time it glides the next picture into place; a finger may
// drag the strip, which then snaps to the nearest picture; the strip loops for ever by moving the picture that has
// scrolled out to the other end; one indicator per picture marks the current one and glides to its picture when
// tapped. Only active pictures count.
//
// The content is expected anchored and pivoted at its top-left corner: x 0 (or y 0) shows the first picture.
// Between pointer events the scroll view is off, so the strip moves only by glides.
class ImageSwiper : public Engine::Component {
public:
    // Scene data.
    SwipeDir swipeDir = SwipeDir::RightToLeft;
    bool enbaleAuto = true;
    bool enbaleDrag = true;
    // How many pictures beyond the viewport the content must hold before the loop moves pictures.
    int ItemNum = 1;
    float swipeDura = 5.0f;
    // Seconds of one glide, and of the indicators' scale tweens.
    float swipeTime = 0.5f;
    // The indicator template; it becomes the first indicator.
    Engine::Handle<TipNode> tipMod;

    // Filled at set-up.
    Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup> hvLayoutGroup;
    Engine::Handle<Engine::Transform> nowCenterNode;
    // One per content child present at set-up, in the content's initial order.
    std::vector<Engine::Handle<TipNode>> tipList;
    Engine::Handle<Engine::EventTrigger> et;
    Engine::Handle<Engine::ScrollRect> scrollrect;
    Engine::Handle<Engine::RectTransform> scrolltran;
    float itemWidth = 0.0f;
    float itemHeight = 0.0f;
    float Space = 0.0f;
    Engine::Vector3 initPos;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The event trigger's handlers.
    void OnPointerEnter(Engine::PointerEventData& data);
    void OnPointerExit(Engine::PointerEventData& data);
    void OnBeginDrag(Engine::PointerEventData& data);
    void OnEndDrag(Engine::PointerEventData& data);

    // An indicator's tap: back to the initial order, then a glide to `sender` (a picture of the content).
    void ClickTips(Engine::GameObject* sender);
    // One automatic advance; it schedules the next while enbaleAuto.
    void startAutoSwipe();

    void InitStates();
    void InitTips();
    void initItemsIndex();
    void refreshTipsState();
    void setItemWH();
    // The endless loop: before an advance, moves at most one picture to the other end and shifts the content back
    // by one picture at once, so what is on screen does not move.
    void rePosSwiperNodes();
    // Glides the content so that `tran` is in place. Callers set nowCenterNode to `tran` first.
    void doMoveToCenterNode(Engine::Transform* tran);
    Engine::Transform* getNextNode(int idx) const;
    // The picture whose slot is nearest the content's position (halves to the even slot), or none.
    Engine::Transform* getNowCenterTran() const;
    int getNodeActiveIndex(const Engine::Transform* tran) const;
    static Engine::Transform* getActiveChild(const Engine::Transform* parent, int idx);
    Engine::Transform* GetNextCdAsc() const;
    Engine::Transform* GetNextCdDesc() const;
    void MoveTopLineToBottom();
    void MoveBottomLineToTop();
    static void AddETEvent(Engine::EventTrigger* trigger, Engine::EventTriggerType type,
                           std::function<void(Engine::PointerEventData&)> handler);

private:
    Engine::RectTransform* Content() const;
    bool IsVertical() const { return swipeDir == SwipeDir::BottomToTop || swipeDir == SwipeDir::TopToBottom; }
    // RightToLeft and BottomToTop walk the content forwards; the other two backwards.
    bool IsAscending() const { return swipeDir == SwipeDir::RightToLeft || swipeDir == SwipeDir::BottomToTop; }
    Engine::Transform* FirstForDirection() const { return IsAscending() ? GetNextCdAsc() : GetNextCdDesc(); }
    void ScheduleAdvance();
    void CancelAdvance();
    void SetScrollEnabled(bool enabled);
};
