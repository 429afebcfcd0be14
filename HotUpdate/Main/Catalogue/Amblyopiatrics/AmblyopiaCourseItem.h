#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"

// A course card of the amblyopia catalogue; a course started here returns here.
class AmblyopiaCourseItem final : public CatalogueCourseItem {
public:
    AmblyopiaCourseItem() : CatalogueCourseItem(CatalogueInfo::Amblyopiatrics()) {}
};
