#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

// A cell of the amblyopia catalogue's module grid.
class AmblyopiaModuleItem final : public CatalogueModuleItem {};
