#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Main/Catalogue/PreventMyopia/PreventMyopiaView.h"

// The myopia prevention catalogue's controller, with an Instance of its own.
class PreventMyopiaCtr final : public CatalogueCtr<PreventMyopiaCtr, PreventMyopiaView> {
public:
    PreventMyopiaCtr() : CatalogueCtr(CatalogueInfo::PreventMyopia()) {}
};
