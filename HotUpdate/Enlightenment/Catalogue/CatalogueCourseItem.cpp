/*
 * Fills one course card and turns its taps into actions. InitItem stores the course that both
 * button handlers read later; starting it records the course, the raster and the return scene in
 * GameStatic before AssetPackageRequest is asked to enter.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaCourseTutorial.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueBinding.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/View/UiKit.h"

namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Gives an empty handle when the object is gone or has no button, and CatalogueBinding::Bind then
// does nothing.
Engine::Handle<Engine::Button> ButtonOn(const Engine::Handle<Engine::GameObject>& object) {
    Engine::GameObject* go = object.Get();
    return Engine::Handle<Engine::Button>(go ? go->GetComponent<Engine::Button>() : nullptr);
}

}  // namespace

void CatalogueCourseItem::InitItem(const CourserConfig::Course& course) {
    _course = course;
    GetGameObject()->SetActive(true);
    if (Engine::Text* name = NameText.Get()) name->SetText(course.name);
    if (LoadTextureUrl* cover = CoverTexture.Get()) cover->LoadImage(course.name, course.coverImg);
    SetShown(TutorialObj, !course.video.empty() && !course.imagesTexts.empty());
    SetShown(TrainObj, true);
}

void CatalogueCourseItem::BtnTutorial() {
    if (AmblyopiaCourseTutorial* tutorial = Tutorial.Get()) tutorial->OpenPanel(_course);
}

void CatalogueCourseItem::ButOnClick() {
    // A copy: the list this card came from is replaced by the next reply while the course runs.
    GameStatic::Course = _course;
    // DefaultRaster applies when no raster choice has been saved.
    GameStatic::RasterCNName = Engine::Prefs::GetString(RasterKey, DefaultRaster);
    GameStatic::PackageName = _catalogue->SceneName;
    if (!AssetPackageRequest::Instance.Alive()) return;
    // Relaxation courses return before the call that passes the timer callback, so OpenGameTime is
    // not requested for them here.
    if (_course.type == RelaxationType) {
        AssetPackageRequest::Instance->UpdatePackage(RelaxationScene);
        return;
    }
    AssetPackageRequest::Instance->UpdatePackage(_course.sceneName, [] { ShellBoxes::OpenGameTime(); });
}

void CatalogueCourseItem::BindButtons() {
    CatalogueBinding::Bind(ButtonOn(TutorialObj), UiKit::Call(this, &CatalogueCourseItem::BtnTutorial));
    CatalogueBinding::Bind(ButtonOn(TrainObj), UiKit::Call(this, &CatalogueCourseItem::ButOnClick));
    // The loader is looked up now, not at the tap, so CoverTexture must already point into this
    // card.
    CatalogueBinding::Bind(RetryButton, UiKit::Call(CoverTexture.Get(), &LoadTextureUrl::ResetLoadImage));
}

void CatalogueCourseItem::OnCloned(const Engine::CloneMap& map) {
    CatalogueBinding::Remap(CoverTexture, map);
    NameText = map.Remap(NameText);
    TutorialObj = map.Remap(TutorialObj);
    TrainObj = map.Remap(TrainObj);
    RetryButton = map.Remap(RetryButton);
    // Comes last because it reads the handles remapped above; earlier it would rebind the
    // template's buttons.
    BindButtons();
}
