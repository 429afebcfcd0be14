/*
 * Ties each catalogue's record to its own set of classes and registers the pair as a scene
 * builder. Nothing is built here: the registry gets a name, a path and a callback, and the
 * callback passes the record and the classes to one shared layout. The catalogues therefore differ
 * only in their record and their five types.
 */
#include "HotUpdate/Main/Catalogue/CatalogueScenes.h"

#include "Engine/Core/Scene.h"
#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiaCourseItem.h"
#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiaModuleItem.h"
#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiaTrainCourse.h"
#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiatricsCtr.h"
#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiatricsView.h"
#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismCourseItem.h"
#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismCtr.h"
#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismModuleItem.h"
#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismTrainCourse.h"
#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismView.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Main/Catalogue/CatalogueKinds.h"
#include "HotUpdate/Main/Catalogue/CatalogueLayout.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaCourseItem.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaCtr.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaModuleItem.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaTrainCourse.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaView.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusCourseItem.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusCtr.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusModuleItem.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusTrainCourse.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusView.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncCourseItem.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncCtr.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncModuleItem.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncTrainCourse.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncView.h"

namespace {

// The callback outlives this call, so what it captures must too. The record is captured by
// reference, which holds because the records are function-local statics; a temporary CatalogueInfo
// passed here would leave the reference dangling. The kinds are a parameter that ends with this
// call, so they are moved into the callback.
void Register(const CatalogueInfo& catalogue, CatalogueKinds kinds) {
    Engine::SceneRegistry::Register(catalogue.SceneName, catalogue.ScenePath(),
                                    [&catalogue, kinds = std::move(kinds)](Engine::Scene& scene) {
                                        // The callback is not mutable, so its kinds stay unchanged
                                        // and it can build the scene again on a later load.
                                        CatalogueLayout::Build(scene, catalogue, kinds);
                                    });
}

}  // namespace

void RegisterCatalogueScenes() {
    // The type order is the same in each call: controller, view, module item, module panel, course
    // card. The types must belong to the record beside them, since controllers and course cards
    // name their catalogue in their own constructors.
    Register(CatalogueInfo::Amblyopiatrics(),
             CatalogueKinds::Of<AmblyopiatricsCtr, AmblyopiatricsView, AmblyopiaModuleItem, AmblyopiaTrainCourse,
                                AmblyopiaCourseItem>());
    // Registered as "StrabismusSystem", the record's scene name, not as "Strabismus".
    Register(CatalogueInfo::Strabismus(), CatalogueKinds::Of<StrabismusCtr, StrabismusView, StrabismusModuleItem,
                                                             StrabismusTrainCourse, StrabismusCourseItem>());
    Register(CatalogueInfo::VisualFunction(), CatalogueKinds::Of<VisualFuncCtr, VisualFuncView, VisualFuncModuleItem,
                                                                 VisualFuncTrainCourse, VisualFuncCourseItem>());
    Register(CatalogueInfo::Astigmatism(), CatalogueKinds::Of<AstigmatismCtr, AstigmatismView, AstigmatismModuleItem,
                                                              AstigmatismTrainCourse, AstigmatismCourseItem>());
    Register(CatalogueInfo::PreventMyopia(),
             CatalogueKinds::Of<PreventMyopiaCtr, PreventMyopiaView, PreventMyopiaModuleItem, PreventMyopiaTrainCourse,
                                PreventMyopiaCourseItem>());
}
