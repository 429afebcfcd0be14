#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueModuleItem.h"

// A cell of the strabismus catalogue's module grid.
class StrabismusModuleItem final : public CatalogueModuleItem {};
