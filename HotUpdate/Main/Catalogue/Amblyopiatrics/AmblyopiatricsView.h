#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueView.h"

// The amblyopia catalogue's module grid.
class AmblyopiatricsView final : public CatalogueView {};
