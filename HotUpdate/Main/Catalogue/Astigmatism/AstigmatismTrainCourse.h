#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueTrainCourse.h"

// The astigmatism catalogue's module panel.
class AstigmatismTrainCourse final : public CatalogueTrainCourse {};
