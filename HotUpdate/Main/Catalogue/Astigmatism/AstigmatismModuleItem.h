#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueModuleItem.h"

// A cell of the astigmatism catalogue's module grid.
class AstigmatismModuleItem final : public CatalogueModuleItem {};
