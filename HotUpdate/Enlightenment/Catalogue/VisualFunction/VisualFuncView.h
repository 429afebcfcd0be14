#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

// The visual function catalogue's module grid.
class VisualFuncView final : public CatalogueView {};
