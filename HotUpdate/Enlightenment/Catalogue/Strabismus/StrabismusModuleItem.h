#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

// A cell of the strabismus catalogue's module grid.
class StrabismusModuleItem final : public CatalogueModuleItem {};
