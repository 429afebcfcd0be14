/*
 * Opening a module fills the panel's title and cards from a copy of the module, which the guide
 * button later reads again. Prefs remembers by module name whether the guide has been shown.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaTrainingGuid.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueList.h"
#include "Scripts/Control/ScreenCtr.h"

void CatalogueTrainCourse::InitCourseView(const CourserConfig::Module& module) {
    // Set before anything else, since ButTrainingGuid below passes _module on to the guide.
    _module = module;
    if (Engine::Text* title = TitleText.Get()) title->SetText(module.moduleName);
    ScreenCtrBase::OpenObject(GetGameObject());
    // The first opening finds no key, shows the guide and stores "1"; the next finds the key and
    // goes straight to the cards.
    if (!Engine::Prefs::HasKey(module.moduleName)) {
        ButTrainingGuid();
        Engine::Prefs::SetString(module.moduleName, GuideShownValue);
    }
    CatalogueList::Fill<CatalogueCourseItem>(CourseContent.Get(), CourseItem.Get(), module.courseList, "Course");
}

void CatalogueTrainCourse::ButTrainingGuid() {
    if (AmblyopiaTrainingGuid* guide = TrainingGuid.Get()) guide->OpenPanel(_module);
}

void CatalogueTrainCourse::ClosePanel() {
    ScreenCtrBase::CloseObject(GetGameObject());
}
