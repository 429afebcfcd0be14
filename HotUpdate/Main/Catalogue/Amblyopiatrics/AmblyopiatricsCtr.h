#pragma once

#include "HotUpdate/Main/Catalogue/Amblyopiatrics/AmblyopiatricsView.h"
#include "HotUpdate/Main/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"

// The amblyopia catalogue's controller, with an Instance of its own.
class AmblyopiatricsCtr final : public CatalogueCtr<AmblyopiatricsCtr, AmblyopiatricsView> {
public:
    AmblyopiatricsCtr() : CatalogueCtr(CatalogueInfo::Amblyopiatrics()) {}
};
