#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

// The visual function catalogue's module panel.
class VisualFuncTrainCourse final : public CatalogueTrainCourse {};
