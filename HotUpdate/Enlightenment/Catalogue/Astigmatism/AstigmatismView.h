#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

// The astigmatism catalogue's module grid.
class AstigmatismView final : public CatalogueView {};
