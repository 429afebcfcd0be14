#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// A course card of the myopia prevention catalogue; a course started here returns here.
class PreventMyopiaCourseItem final : public CatalogueCourseItem {
public:
    PreventMyopiaCourseItem() : CatalogueCourseItem(CatalogueInfo::PreventMyopia()) {}
};
