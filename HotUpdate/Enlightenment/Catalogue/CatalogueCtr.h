#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueRequest.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"

#include <string>

// The controller every catalogue shares; each catalogue names its own (`class StrabismusCtr : public
// CatalogueCtr<StrabismusCtr, StrabismusView>`) so each keeps its own Instance. When it starts it asks for its
// course list, if someone is logged in.
template <class TCtr, class TView>
class CatalogueCtr : public ScreenCtr<TCtr, TView> {
public:
    explicit CatalogueCtr(const CatalogueInfo& catalogue) : _catalogue(&catalogue) {}

    const CatalogueInfo& Catalogue() const { return *_catalogue; }

    void PostCourseModuleList() { CatalogueRequest::PostCourseModuleList(_catalogue->Type, this->View()); }

protected:
    std::string ScreenName() const override { return _catalogue->ViewName; }

    void OnScreenStart() override {
        // Its first use restores the saved login, which decides whether there is a list to ask for.
        LoginRegistMgr::GetInstance();
        if (GameStatic::IsLogin) PostCourseModuleList();
    }

private:
    const CatalogueInfo* _catalogue;
};
