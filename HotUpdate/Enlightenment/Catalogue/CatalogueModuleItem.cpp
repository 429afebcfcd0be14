/*
 * A module cell takes its data in InitItem, which keeps a copy so that a later tap can hand the
 * same module to the panel. BindButtons ties one button to that tap and the other to the cover's
 * loader, and OnCloned runs it again on a copy.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

#include "HotUpdate/Enlightenment/Catalogue/CatalogueBinding.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"
#include "Scripts/View/UiKit.h"

void CatalogueModuleItem::InitItem(const CourserConfig::Module& module) {
    _module = module;
    // Brings back a cell that an earlier, shorter list had hidden.
    GetGameObject()->SetActive(true);
    if (Engine::Text* name = NameText.Get()) name->SetText(module.moduleName);
    if (LoadTextureUrl* cover = CoverTexture.Get()) cover->LoadImage(module.moduleName, module.coverImg);
}

void CatalogueModuleItem::ButOnClick() {
    if (CatalogueTrainCourse* panel = TrainCourse.Get()) panel->InitCourseView(_module);
}

void CatalogueModuleItem::BindButtons() {
    CatalogueBinding::Bind(CellButton, UiKit::Call(this, &CatalogueModuleItem::ButOnClick));
    CatalogueBinding::Bind(RetryButton, UiKit::Call(CoverTexture.Get(), &LoadTextureUrl::ResetLoadImage));
}

void CatalogueModuleItem::OnCloned(const Engine::CloneMap& map) {
    CatalogueBinding::Remap(CoverTexture, map);
    NameText = map.Remap(NameText);
    CellButton = map.Remap(CellButton);
    RetryButton = map.Remap(RetryButton);
    // Comes last because it reads the handles remapped above.
    BindButtons();
}
