#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

// The amblyopia catalogue's module panel.
class AmblyopiaTrainCourse final : public CatalogueTrainCourse {};
