#pragma once

#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiatricsView.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// The amblyopia catalogue's controller, with an Instance of its own.
class AmblyopiatricsCtr final : public CatalogueCtr<AmblyopiatricsCtr, AmblyopiatricsView> {
public:
    AmblyopiatricsCtr() : CatalogueCtr(CatalogueInfo::Amblyopiatrics()) {}
};
