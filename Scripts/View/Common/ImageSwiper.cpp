/*
 * Slides a strip of pictures, horizontal or vertical, inside a ScrollRect and keeps a set of tips
 * in step with it. The timer, the end of a drag and a tip click each choose a picture, store it in
 * nowCenterNode and call doMoveToCenterNode, which refreshes the tips and tweens the content. The
 * timed advance also rotates the strip, taking a picture from one end to the other and shifting
 * the content by one step, so that it can keep going one way. The tips remember the original order
 * through these rotations.
 */
#include "Scripts/View/Common/ImageSwiper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

bool IsActiveChild(const Engine::Transform* child) {
    return child && child->GetGameObject()->ActiveSelf();
}

}  // namespace

// Null when there is no scroll view or it has no content, so callers test the result before use.
Engine::RectTransform* ImageSwiper::Content() const {
    Engine::ScrollRect* scroll = scrollrect.Get();
    return scroll ? scroll->Content() : nullptr;
}

void ImageSwiper::ScheduleAdvance() {
    // One pending advance at most, however many enter/leave pairs came before.
    CancelAdvance();
    Invoke(&ImageSwiper::startAutoSwipe, swipeDura);
}

void ImageSwiper::CancelAdvance() {
    CancelInvoke(&ImageSwiper::startAutoSwipe);
}

void ImageSwiper::SetScrollEnabled(bool enabled) {
    if (Engine::ScrollRect* scroll = scrollrect.Get()) scroll->SetEnabled(enabled);
}

// Order matters: setItemWH gives up without hvLayoutGroup, and InitStates already moves the
// content, so Space, the sizes and initPos have to be in place before it.
void ImageSwiper::Start() {
    // The template itself serves as the tip of the first picture; InitTips clones it for the
    // others.
    if (TipNode* tip = tipMod.Get()) {
        tip->imageSwiper = Engine::Handle<ImageSwiper>(this);
        tip->GetGameObject()->SetActive(false);
        tipList = {tipMod};
    }

    scrollrect = GetComponent<Engine::ScrollRect>();
    scrolltran = Engine::RectTransform::FromTransform(GetTransform());
    Engine::RectTransform* content = Content();
    hvLayoutGroup =
        content ? content->GetGameObject()->GetComponent<Engine::HorizontalOrVerticalLayoutGroup>() : nullptr;
    Engine::EventTrigger* trigger = GetComponent<Engine::EventTrigger>();
    if (!trigger) trigger = GetGameObject()->AddComponent<Engine::EventTrigger>();
    et = trigger;
    if (auto* group = hvLayoutGroup.Get()) Space = group->Spacing();
    setItemWH();

    // The handlers hold a handle rather than the bare pointer, so an event arriving after the
    // component is gone does nothing.
    const Engine::Handle<ImageSwiper> self(this);
    AddETEvent(trigger, Engine::EventTriggerType::PointerEnter, [self](Engine::PointerEventData& d) {
        if (ImageSwiper* s = self.Get()) s->OnPointerEnter(d);
    });
    AddETEvent(trigger, Engine::EventTriggerType::PointerExit, [self](Engine::PointerEventData& d) {
        if (ImageSwiper* s = self.Get()) s->OnPointerExit(d);
    });
    AddETEvent(trigger, Engine::EventTriggerType::BeginDrag, [self](Engine::PointerEventData& d) {
        if (ImageSwiper* s = self.Get()) s->OnBeginDrag(d);
    });
    AddETEvent(trigger, Engine::EventTriggerType::EndDrag, [self](Engine::PointerEventData& d) {
        if (ImageSwiper* s = self.Get()) s->OnEndDrag(d);
    });

    // Taken before the first move: doMoveToCenterNode changes one axis and keeps the others from
    // this position.
    if (content) initPos = content->AnchoredPosition3D();
    InitStates();
}

void ImageSwiper::OnEnable() {
    if (enbaleAuto) ScheduleAdvance();
}

void ImageSwiper::OnDisable() {
    CancelAdvance();
}

// Handles copied from the source would still point into it; remapping turns them to the clone's
// own objects.
void ImageSwiper::OnCloned(const Engine::CloneMap& map) {
    tipMod = map.Remap(tipMod);
    hvLayoutGroup = map.Remap(hvLayoutGroup);
    nowCenterNode = map.Remap(nowCenterNode);
    for (auto& tip : tipList) tip = map.Remap(tip);
    et = map.Remap(et);
    scrollrect = map.Remap(scrollrect);
    scrolltran = map.Remap(scrolltran);
}

// A pointer over the strip holds the timer back; OnPointerExit arms it again.
void ImageSwiper::OnPointerEnter(Engine::PointerEventData&) {
    if (enbaleDrag) SetScrollEnabled(true);
    CancelAdvance();
}

void ImageSwiper::OnPointerExit(Engine::PointerEventData&) {
    SetScrollEnabled(false);
    if (enbaleAuto) ScheduleAdvance();
}

void ImageSwiper::OnBeginDrag(Engine::PointerEventData&) {
    if (enbaleDrag) {
        // Ends a running slide, which would otherwise keep moving the content against the drag.
        if (Engine::RectTransform* content = Content()) Engine::DOKill(content);
        SetScrollEnabled(true);
    }
    CancelAdvance();
}

// Snaps to the picture nearest to where the drag left the content. When getNowCenterTran finds
// none, no slide starts and nowCenterNode keeps its value.
void ImageSwiper::OnEndDrag(Engine::PointerEventData&) {
    SetScrollEnabled(false);
    if (Engine::Transform* nearest = getNowCenterTran()) {
        nowCenterNode = nearest;
        doMoveToCenterNode(nearest);
    }
    if (enbaleDrag) SetScrollEnabled(true);
}

// The sender has to be an active picture under the content; for another object getNodeActiveIndex
// gives -1 and the content does not move. The original order is restored first, so the target slot
// is counted without the rotations of the timed advance.
void ImageSwiper::ClickTips(Engine::GameObject* sender) {
    if (!sender) return;
    initItemsIndex();
    nowCenterNode = sender->GetTransform();
    doMoveToCenterNode(sender->GetTransform());
}

// One timed step. The rotation comes first because it changes sibling indices, and the next
// picture is looked up from the current one's index. With no active picture further on, the
// content rests for this round, but the timer is still armed again while enbaleAuto is set.
void ImageSwiper::startAutoSwipe() {
    CancelAdvance();
    rePosSwiperNodes();
    if (!nowCenterNode.Alive()) nowCenterNode = FirstForDirection();
    if (Engine::Transform* current = nowCenterNode.Get()) {
        if (Engine::Transform* next = getNextNode(current->GetSiblingIndex())) {
            nowCenterNode = next;
            doMoveToCenterNode(next);
        }
    }
    if (enbaleAuto) Invoke(&ImageSwiper::startAutoSwipe, swipeDura);
}

void ImageSwiper::InitStates() {
    // Matters when this runs again: InitTips pairs tip i with child i, so a strip left rotated
    // would get shifted pairs.
    initItemsIndex();
    SetScrollEnabled(false);
    // OnEnable may have armed the timer already; dropping that call keeps a single advance
    // pending.
    if (IsInvoking(&ImageSwiper::startAutoSwipe)) CancelInvoke();
    if (enbaleAuto) Invoke(&ImageSwiper::startAutoSwipe, swipeDura);
    InitTips();
    nowCenterNode = FirstForDirection();
    if (Engine::Transform* first = nowCenterNode.Get()) doMoveToCenterNode(first);
    refreshTipsState();
}

// Pairs tip i with child i and clones the template where the list is too short: four pictures and
// a list holding just the template make three copies. The pair is kept in refItem, so it outlasts
// later reordering of the children.
void ImageSwiper::InitTips() {
    Engine::RectTransform* content = Content();
    TipNode* templateTip = tipMod.Get();
    if (!content || !templateTip) return;
    for (int i = 0; i < content->ChildCount(); ++i) {
        if (static_cast<size_t>(i) >= tipList.size()) {
            TipNode* copy = Engine::Instantiate(*templateTip, templateTip->GetTransform()->Parent(), false);
            if (!copy) return;
            copy->GetTransform()->SetLocalScale(Engine::Vector3::one);
            copy->GetTransform()->SetLocalRotation(Engine::Quaternion::identity);
            tipList.emplace_back(copy);
        }
        TipNode* tip = tipList[static_cast<size_t>(i)].Get();
        if (!tip) continue;
        Engine::Transform* child = content->GetChild(i);
        tip->refItem = child->GetGameObject();
        tip->GetGameObject()->SetActive(IsActiveChild(child));
    }
}

// Puts the pictures back in tip order. Going upwards leaves those already placed alone: C A B with
// tips for A, B, C becomes A C B, then A B C.
void ImageSwiper::initItemsIndex() {
    for (size_t i = 0; i < tipList.size(); ++i) {
        TipNode* tip = tipList[i].Get();
        Engine::GameObject* item = tip ? tip->refItem.Get() : nullptr;
        if (item) item->GetTransform()->SetSiblingIndex(static_cast<int>(i));
    }
}

// Compares pictures, not indices, so the marking stays right after a rotation. A tip whose picture
// is gone or inactive is hidden.
void ImageSwiper::refreshTipsState() {
    const Engine::Transform* current = nowCenterNode.Get();
    for (const auto& handle : tipList) {
        TipNode* tip = handle.Get();
        if (!tip) continue;
        Engine::GameObject* item = tip->refItem.Get();
        tip->GetGameObject()->SetActive(item && item->ActiveSelf());
        if (item && item->GetTransform() == current) {
            tip->Selected();
        } else {
            tip->Unselected();
        }
    }
}

// The first child's size stands for all pictures, so the strip needs pictures of equal size.
// Without a layout group or a child the old size stays; rePosSwiperNodes tries again as long as a
// side is zero.
void ImageSwiper::setItemWH() {
    Engine::RectTransform* content = Content();
    if (!hvLayoutGroup.Alive() || !content || content->ChildCount() == 0) return;
    if (auto* first = Engine::RectTransform::FromTransform(content->GetChild(0))) {
        itemWidth = first->SizeDelta().x;
        itemHeight = first->SizeDelta().y;
    }
}

// Moves at most one picture per call to the other end and shifts the content by one step the
// opposite way, so the remaining pictures keep their place on screen. For RightToLeft with stepX
// 110 and x at -220, the first active picture goes last and x becomes -110.
void ImageSwiper::rePosSwiperNodes() {
    if (itemWidth == 0.0f || itemHeight == 0.0f) setItemWH();
    if (itemWidth == 0.0f || itemHeight == 0.0f) return;
    Engine::RectTransform* content = Content();
    Engine::RectTransform* view = scrolltran.Get();
    if (!content || !view) return;

    const Engine::Rect viewRect = view->Rect();
    const Engine::Rect contentRect = content->Rect();
    const float stepX = itemWidth + Space;
    const float stepY = itemHeight + Space;
    // The content must exceed the view by ItemNum whole steps: a view of 300, a step of 110 and an
    // ItemNum of 1 need 410. In a shorter strip the moved picture could still be in view.
    const bool longEnough = IsVertical() ? contentRect.height >= viewRect.height + stepY * static_cast<float>(ItemNum)
                                         : contentRect.width >= viewRect.width + stepX * static_cast<float>(ItemNum);
    if (!longEnough) return;

    Engine::Vector3 p = content->AnchoredPosition3D();
    switch (swipeDir) {
        case SwipeDir::BottomToTop:
            if (p.y < stepY) return;
            MoveTopLineToBottom();
            p.y -= stepY;
            break;
        case SwipeDir::TopToBottom:
            if (p.y > stepY) return;
            MoveBottomLineToTop();
            p.y += stepY;
            break;
        case SwipeDir::LeftToRight:
            // Room runs out towards zero in this direction: with a step of 110, an x of -50 brings
            // the last picture to the front and x drops to -160.
            if (p.x < -stepX) return;
            MoveBottomLineToTop();
            p.x -= stepX;
            break;
        case SwipeDir::RightToLeft:
            if (p.x > -stepX) return;
            MoveTopLineToBottom();
            p.x += stepX;
            break;
    }
    content->SetAnchoredPosition3D(p);
}

// Expects the caller to have set nowCenterNode already, as the tips are refreshed from it before
// the assignment here.
void ImageSwiper::doMoveToCenterNode(Engine::Transform* tran) {
    refreshTipsState();
    nowCenterNode = tran;
    Engine::RectTransform* content = Content();
    Engine::RectTransform* view = scrolltran.Get();
    const int i = getNodeActiveIndex(tran);
    if (!content || !view || i < 0 || i >= content->ChildCount()) return;

    const Engine::Rect viewRect = view->Rect();
    Engine::RectOffset padding;
    if (auto* group = hvLayoutGroup.Get()) padding = group->Padding();
    // Slots count from one, so index i lies i + 1 steps along. Horizontally, a view 800 wide,
    // pictures 700 wide, Space 20 and left padding 10 give index 1 the target 800 - 10 - 720 * 2 =
    // -650. The vertical formula has the signs reversed.
    const auto slots = static_cast<float>(i + 1);
    Engine::Vector3 target = initPos;
    if (IsVertical()) {
        target.y = (Space + itemHeight) * slots + static_cast<float>(padding.Top) - viewRect.height;
    } else {
        target.x = viewRect.width - static_cast<float>(padding.Left) - (Space + itemWidth) * slots;
    }
    Engine::DOKill(content);
    Engine::DOAnchorPos3D(content, target, swipeTime);
}

// Takes a sibling index, which counts inactive children too, and steps over those: from index 1 of
// four with child 2 inactive, the ascending search gives child 3. It does not wrap round; null
// means that no active picture lies further on.
Engine::Transform* ImageSwiper::getNextNode(int idx) const {
    Engine::RectTransform* content = Content();
    if (!content) return nullptr;
    const int count = content->ChildCount();
    idx = std::min(idx, count);
    if (IsAscending()) {
        for (int i = std::max(idx + 1, 0); i < count; ++i) {
            if (IsActiveChild(content->GetChild(i))) return content->GetChild(i);
        }
    } else {
        for (int i = std::min(idx - 1, count - 1); i >= 0; --i) {
            if (IsActiveChild(content->GetChild(i))) return content->GetChild(i);
        }
    }
    return nullptr;
}

// Reverses the target formula of doMoveToCenterNode: with the same sizes, x at -650 gives (800 +
// 650 - 10) / 720 = 2, which is active index 1.
Engine::Transform* ImageSwiper::getNowCenterTran() const {
    Engine::RectTransform* content = Content();
    Engine::RectTransform* view = scrolltran.Get();
    const auto* group = hvLayoutGroup.Get();
    std::string problem;
    if (!content || !view) {
        problem = "no scroll view content";
    } else if (!group) {
        problem = "the content has no layout group";
    }
    float slot = 0.0f;
    if (problem.empty()) {
        const Engine::Rect viewRect = view->Rect();
        const Engine::Vector2 at = content->AnchoredPosition();
        const float step = IsVertical() ? Space + itemHeight : Space + itemWidth;
        slot = IsVertical() ? (at.y + viewRect.height - static_cast<float>(group->Padding().Top)) / step
                            : (viewRect.width - at.x - static_cast<float>(group->Padding().Left)) / step;
        // A zero step makes the division infinite or NaN, which must not reach the rounding.
        if (step == 0.0f || !std::isfinite(slot)) problem = "the pictures have no size";
    }
    if (!problem.empty()) {
        Engine::Log::Warning("获取当前对象异常：" + problem);
        return nullptr;
    }
    // A slot that rounds to 0 gives index -1, and one past the last active picture finds nothing;
    // both return null.
    return getActiveChild(content, Engine::Mathf::RoundToInt(std::fabs(slot)) - 1);
}

// Counts the active pictures before tran, as the slot formula needs: with child 0 inactive, child
// 1 has index 0. Returns -1 for null, an inactive picture or one that is not directly under the
// content.
int ImageSwiper::getNodeActiveIndex(const Engine::Transform* tran) const {
    Engine::RectTransform* content = Content();
    if (!content || !tran || tran->Parent() != content || !IsActiveChild(tran)) return -1;
    int before = 0;
    for (Engine::Transform* child : content->Children()) {
        if (child == tran) return before;
        if (IsActiveChild(child)) ++before;
    }
    return -1;
}

// The reverse of getNodeActiveIndex: idx counts down over active children only, and null means it
// was negative or too large.
Engine::Transform* ImageSwiper::getActiveChild(const Engine::Transform* parent, int idx) {
    if (!parent || idx < 0) return nullptr;
    for (Engine::Transform* child : parent->Children()) {
        if (!IsActiveChild(child)) continue;
        if (idx == 0) return child;
        --idx;
    }
    return nullptr;
}

Engine::Transform* ImageSwiper::GetNextCdAsc() const {
    Engine::RectTransform* content = Content();
    return content ? getActiveChild(content, 0) : nullptr;
}

Engine::Transform* ImageSwiper::GetNextCdDesc() const {
    Engine::RectTransform* content = Content();
    if (!content) return nullptr;
    for (int i = content->ChildCount() - 1; i >= 0; --i) {
        if (IsActiveChild(content->GetChild(i))) return content->GetChild(i);
    }
    return nullptr;
}

// Picks the first active picture, passing over inactive ones: moving one of those would not change
// the visible strip, yet rePosSwiperNodes still shifts the content by a full step.
void ImageSwiper::MoveTopLineToBottom() {
    if (Engine::Transform* first = GetNextCdAsc()) first->SetAsLastSibling();
}

void ImageSwiper::MoveBottomLineToTop() {
    if (Engine::Transform* last = GetNextCdDesc()) last->SetAsFirstSibling();
}

void ImageSwiper::AddETEvent(Engine::EventTrigger* trigger, Engine::EventTriggerType type,
                             std::function<void(Engine::PointerEventData&)> handler) {
    if (trigger) trigger->AddEntry(type, std::move(handler));
}
