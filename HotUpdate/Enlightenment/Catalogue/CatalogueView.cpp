/*
 * Fills the module grid from the list CourserMgr holds, in a coroutine so that the grid can be
 * switched off for one frame and on again.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

#include "HotUpdate/Enlightenment/Catalogue/CatalogueList.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CourserMgr.h"

void CatalogueView::InitPostData() {
    StartCoroutine(InitPostDataRoutine());
}

Engine::Routine CatalogueView::InitPostDataRoutine() {
    _mgr = &CourserMgr::GetInstance();
    Engine::GameObject* content = ModuleContent.Get();
    CatalogueList::Fill<CatalogueModuleItem>(content, ModuleItem.Get(), _mgr->CourseResult().moduleList, "Module");
    if (!content) co_return;
    content->SetActive(false);
    co_await Engine::NextFrame();
    // The handle is read again because the grid may have been destroyed during the wait.
    if (Engine::GameObject* grid = ModuleContent.Get()) grid->SetActive(true);
}
