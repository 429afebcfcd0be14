#pragma once

#include "HotUpdate/Main/Catalogue/Astigmatism/AstigmatismView.h"
#include "HotUpdate/Main/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"

// The astigmatism catalogue's controller, with an Instance of its own.
class AstigmatismCtr final : public CatalogueCtr<AstigmatismCtr, AstigmatismView> {
public:
    AstigmatismCtr() : CatalogueCtr(CatalogueInfo::Astigmatism()) {}
};
