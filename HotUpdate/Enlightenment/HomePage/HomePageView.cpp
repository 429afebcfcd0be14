/*
 * Fills the home page from two sources: stored preferences for the look, and the manager's home
 * result for the questionnaire.
 */
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageMgr.h"
#include "Scripts/Control/ScreenCtr.h"

void HomePageView::InitHomeView() {
    if (HomeBottom* bottom = Bottom.Get()) bottom->InitBottom();
    // HeadIndex gives 0 for an empty list too, so emptiness is checked before indexing.
    if (Engine::Image* head = ImageHead.Get(); head && !Heads.empty()) {
        head->SetSprite(Heads[static_cast<size_t>(HeadIndex())]);
    }
    if (Engine::Text* name = TextName.Get()) name->SetText(Engine::Prefs::GetString(NameKey, DefaultUserName));
}

void HomePageView::InitHomeData() {
    _mgr = &HomePageMgr::GetInstance();
    const auto& result = _mgr->HomePageResult();
    if (result && !result->rivozoLabels) ScreenCtrBase::OpenObject(ConditionObj.Get());
}

// With three heads, a stored 5 or -1 gives 0.
int HomePageView::HeadIndex() const {
    const int stored = Engine::Prefs::GetInt(HeadKey, 0);
    return stored >= 0 && static_cast<size_t>(stored) < Heads.size() ? stored : 0;
}
