#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"

// The amblyopia catalogue's module grid.
class AmblyopiatricsView final : public CatalogueView {};
