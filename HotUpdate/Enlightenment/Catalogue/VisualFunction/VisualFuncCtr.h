#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncView.h"

// The visual function catalogue's controller, with an Instance of its own.
class VisualFuncCtr final : public CatalogueCtr<VisualFuncCtr, VisualFuncView> {
public:
    VisualFuncCtr() : CatalogueCtr(CatalogueInfo::VisualFunction()) {}
};
