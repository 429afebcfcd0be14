#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

// A cell of the myopia prevention catalogue's module grid.
class PreventMyopiaModuleItem final : public CatalogueModuleItem {};
