#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// A course card of the strabismus catalogue; a course started here returns here.
class StrabismusCourseItem final : public CatalogueCourseItem {
public:
    StrabismusCourseItem() : CatalogueCourseItem(CatalogueInfo::Strabismus()) {}
};
