#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueModuleItem.h"

// A cell of the myopia prevention catalogue's module grid.
class PreventMyopiaModuleItem final : public CatalogueModuleItem {};
