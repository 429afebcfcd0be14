#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// A course card of the visual function catalogue; a course started here returns here.
class VisualFuncCourseItem final : public CatalogueCourseItem {
public:
    VisualFuncCourseItem() : CatalogueCourseItem(CatalogueInfo::VisualFunction()) {}
};
