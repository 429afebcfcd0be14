#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// A course card of the amblyopia catalogue; a course started here returns here.
class AmblyopiaCourseItem final : public CatalogueCourseItem {
public:
    AmblyopiaCourseItem() : CatalogueCourseItem(CatalogueInfo::Amblyopiatrics()) {}
};
