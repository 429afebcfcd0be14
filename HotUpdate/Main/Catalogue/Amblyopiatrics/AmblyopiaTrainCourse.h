#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueTrainCourse.h"

// The amblyopia catalogue's module panel.
class AmblyopiaTrainCourse final : public CatalogueTrainCourse {};
