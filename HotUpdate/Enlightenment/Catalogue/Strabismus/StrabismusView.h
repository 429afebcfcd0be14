#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

// The strabismus catalogue's module grid.
class StrabismusView final : public CatalogueView {};
