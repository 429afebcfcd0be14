#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueKinds.h"

namespace Engine {
class Scene;
}

// The one screen the five catalogues share, built with the catalogue's own component types. Object paths (for
// buttons and tests), with <View> the catalogue's view name:
//   Catalogue/<View>/Header/{Title,BtnBack,BtnTeacher}
//   Catalogue/<View>/ModuleScroll/ModuleContent/Module<i>             a cell (tap it); .../Cover/Fail/BtnRetry
//   Catalogue/<View>/TrainCourse/Body/{Title,BtnGuide,BtnClose}       the module panel
//   Catalogue/<View>/TrainCourse/Body/CourseScroll/CourseContent/Course<i>/{Name,BtnTutorial,BtnTrain}
//   Catalogue/<View>/Tutorial/Body/{Title,Video,Picture,BtnClose}
//   Catalogue/<View>/TrainingGuid/Body/{Title,Picture,BtnClose}
// Pictures come from the scene's package by name; without them (a missing asset, a test) plain colours stand in.
class CatalogueLayout {
public:
    CatalogueLayout() = delete;

    static void Build(Engine::Scene& scene, const CatalogueInfo& catalogue, const CatalogueKinds& kinds);
};
