/*
 * Ties each catalogue's info and its five component types to the shared layout, and enters the
 * resulting builder in SceneTable. RegisterCatalogueScenes makes one Register call per catalogue,
 * and Register wraps the pair in a function that passes them to CatalogueLayout::Build for the
 * scene it is given. Two catalogues carry a second name, so five catalogues make seven table
 * entries.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueScenes.h"

#include "Engine/Core/Scene.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiaCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiaModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiaTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiatricsCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiatricsView.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismView.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueKinds.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueLayout.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaView.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusView.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncView.h"
#include "Scripts/Tools/SceneTable.h"

namespace {

// Enters one builder under the catalogue's own scene name and, when secondName is not null, under
// that name too. The default null means a single entry.
void Register(const CatalogueInfo& catalogue, CatalogueKinds kinds, const char* secondName = nullptr) {
    // The info is captured by reference, so it must outlive every stored copy of the builder. The
    // kinds are moved into the builder, which then needs nothing from this call's arguments but
    // the info.
    const Engine::SceneBuilder build = [&catalogue, kinds = std::move(kinds)](Engine::Scene& scene) {
        CatalogueLayout::Build(scene, catalogue, kinds);
    };
    // The builder is const, so this call cannot move its contents away and the second registration
    // below still gets a complete one.
    SceneTable::Register(catalogue.SceneName, build);
    if (secondName) SceneTable::Register(secondName, build);
}

}  // namespace

void RegisterCatalogueScenes() {
    // In each of these calls the types come in the same order: controller, view, module cell,
    // module panel, course card. A new catalogue has to keep to it.
    Register(CatalogueInfo::Amblyopiatrics(),
             CatalogueKinds::Of<AmblyopiatricsCtr, AmblyopiatricsView, AmblyopiaModuleItem, AmblyopiaTrainCourse,
                                AmblyopiaCourseItem>());
    // Two entries come from this call, the info's SceneName and "Strabismus"; both build the same
    // screen from the same info and kinds.
    Register(CatalogueInfo::Strabismus(),
             CatalogueKinds::Of<StrabismusCtr, StrabismusView, StrabismusModuleItem, StrabismusTrainCourse,
                                StrabismusCourseItem>(),
             CatalogueScenes::kStrabismus);
    Register(CatalogueInfo::VisualFunction(), CatalogueKinds::Of<VisualFuncCtr, VisualFuncView, VisualFuncModuleItem,
                                                                 VisualFuncTrainCourse, VisualFuncCourseItem>());
    Register(CatalogueInfo::Astigmatism(), CatalogueKinds::Of<AstigmatismCtr, AstigmatismView, AstigmatismModuleItem,
                                                              AstigmatismTrainCourse, AstigmatismCourseItem>());
    // Likewise reachable by two names, here the info's SceneName and "Myopia".
    Register(CatalogueInfo::PreventMyopia(),
             CatalogueKinds::Of<PreventMyopiaCtr, PreventMyopiaView, PreventMyopiaModuleItem, PreventMyopiaTrainCourse,
                                PreventMyopiaCourseItem>(),
             CatalogueScenes::kMyopia);
}
