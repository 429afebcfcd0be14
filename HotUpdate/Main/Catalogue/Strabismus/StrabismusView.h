#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueView.h"

// The strabismus catalogue's module grid.
class StrabismusView final : public CatalogueView {};
