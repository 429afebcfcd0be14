#pragma once

#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismView.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

// The astigmatism catalogue's controller, with an Instance of its own.
class AstigmatismCtr final : public CatalogueCtr<AstigmatismCtr, AstigmatismView> {
public:
    AstigmatismCtr() : CatalogueCtr(CatalogueInfo::Astigmatism()) {}
};
