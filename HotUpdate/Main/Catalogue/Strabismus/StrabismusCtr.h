#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Main/Catalogue/Strabismus/StrabismusView.h"

// The strabismus catalogue's controller, with an Instance of its own.
class StrabismusCtr final : public CatalogueCtr<StrabismusCtr, StrabismusView> {
public:
    StrabismusCtr() : CatalogueCtr(CatalogueInfo::Strabismus()) {}
};
