#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"

// A course card of the strabismus catalogue; a course started here returns here.
class StrabismusCourseItem final : public CatalogueCourseItem {
public:
    StrabismusCourseItem() : CatalogueCourseItem(CatalogueInfo::Strabismus()) {}
};
