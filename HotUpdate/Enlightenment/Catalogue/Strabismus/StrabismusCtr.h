#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusView.h"

// The strabismus catalogue's controller, with an Instance of its own.
class StrabismusCtr final : public CatalogueCtr<StrabismusCtr, StrabismusView> {
public:
    StrabismusCtr() : CatalogueCtr(CatalogueInfo::Strabismus()) {}
};
