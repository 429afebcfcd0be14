/*
 * Posts the catalogue type as JSON; the reply's text goes to the CourserMgr singleton, and the
 * view then fills its grid from there.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueRequest.h"

#include "Engine/Core/Handle.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"
#include "HotUpdate/Enlightenment/Catalogue/CourseModuleListPlugin.h"
#include "HotUpdate/Enlightenment/Catalogue/CourserMgr.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Tools/BackendHttp.h"

#include <nlohmann/json.hpp>

#include <memory>

void CatalogueRequest::PostCourseModuleList(int type, CatalogueView* view) {
    const CourseModuleListPlugin plugin{type};
    auto config = std::make_shared<HttpFromConfig>(
        Name, HttpsConfig::CourseModuleList, HttpFromConfig::JsonStream::Of(plugin.ToJson()),
        [view = Engine::Handle<CatalogueView>(view)](HttpFromConfig& c) {
            // Must come before InitPostData, which takes no list and reads the one held by
            // CourserMgr.
            CourserMgr::GetInstance().InitCourseModuleList(c.TextContent);
            // The view may be gone by the time the reply comes, so it is held by handle and looked
            // up here.
            if (CatalogueView* v = view.Get()) v->InitPostData();
        },
        nullptr);
    BackendHttp::PostJson(std::move(config));
}
