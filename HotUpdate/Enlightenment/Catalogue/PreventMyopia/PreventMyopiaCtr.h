#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaView.h"

// The myopia prevention catalogue's controller, with an Instance of its own.
class PreventMyopiaCtr final : public CatalogueCtr<PreventMyopiaCtr, PreventMyopiaView> {
public:
    PreventMyopiaCtr() : CatalogueCtr(CatalogueInfo::PreventMyopia()) {}
};
