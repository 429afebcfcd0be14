#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

// The myopia prevention catalogue's module grid.
class PreventMyopiaView final : public CatalogueView {};
