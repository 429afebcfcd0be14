#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

// The astigmatism catalogue's module panel.
class AstigmatismTrainCourse final : public CatalogueTrainCourse {};
