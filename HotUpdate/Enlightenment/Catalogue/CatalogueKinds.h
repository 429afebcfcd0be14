#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

#include <functional>

// The named component types of one catalogue, for the one layout all five share. Components are added as their
// own type so the engine schedules exactly the hooks that type has.
struct CatalogueKinds {
    std::function<void(Engine::GameObject*)> AddCtr;
    std::function<CatalogueView*(Engine::GameObject*)> AddView;
    std::function<CatalogueModuleItem*(Engine::GameObject*)> AddModuleItem;
    std::function<CatalogueTrainCourse*(Engine::GameObject*)> AddTrainCourse;
    std::function<CatalogueCourseItem*(Engine::GameObject*)> AddCourseItem;

    template <class TCtr, class TView, class TModuleItem, class TTrainCourse, class TCourseItem>
    static CatalogueKinds Of() {
        return CatalogueKinds{
            [](Engine::GameObject* go) { go->AddComponent<TCtr>(); },
            [](Engine::GameObject* go) -> CatalogueView* { return go->AddComponent<TView>(); },
            [](Engine::GameObject* go) -> CatalogueModuleItem* { return go->AddComponent<TModuleItem>(); },
            [](Engine::GameObject* go) -> CatalogueTrainCourse* { return go->AddComponent<TTrainCourse>(); },
            [](Engine::GameObject* go) -> CatalogueCourseItem* { return go->AddComponent<TCourseItem>(); },
        };
    }
};
