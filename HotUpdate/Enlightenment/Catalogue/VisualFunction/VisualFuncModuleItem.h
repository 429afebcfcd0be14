#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

// A cell of the visual function catalogue's module grid.
class VisualFuncModuleItem final : public CatalogueModuleItem {};
