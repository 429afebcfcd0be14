#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// A course card of the astigmatism catalogue; a course started here returns here.
class AstigmatismCourseItem final : public CatalogueCourseItem {
public:
    AstigmatismCourseItem() : CatalogueCourseItem(CatalogueInfo::Astigmatism()) {}
};
