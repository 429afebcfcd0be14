#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"

// A cell of the astigmatism catalogue's module grid.
class AstigmatismModuleItem final : public CatalogueModuleItem {};
