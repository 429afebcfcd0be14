#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueView.h"

// The astigmatism catalogue's module grid.
class AstigmatismView final : public CatalogueView {};
