#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueCtr.h"
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Main/Catalogue/VisualFunction/VisualFuncView.h"

// The visual function catalogue's controller, with an Instance of its own.
class VisualFuncCtr final : public CatalogueCtr<VisualFuncCtr, VisualFuncView> {
public:
    VisualFuncCtr() : CatalogueCtr(CatalogueInfo::VisualFunction()) {}
};
