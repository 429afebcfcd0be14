#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

// The myopia prevention catalogue's module panel.
class PreventMyopiaTrainCourse final : public CatalogueTrainCourse {};
