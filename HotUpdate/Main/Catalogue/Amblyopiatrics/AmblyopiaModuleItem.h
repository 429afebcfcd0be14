#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueModuleItem.h"

// A cell of the amblyopia catalogue's module grid.
class AmblyopiaModuleItem final : public CatalogueModuleItem {};
