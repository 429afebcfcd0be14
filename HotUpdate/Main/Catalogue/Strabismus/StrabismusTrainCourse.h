#pragma once

#include "HotUpdate/Main/Catalogue/CatalogueTrainCourse.h"

// The strabismus catalogue's module panel.
class StrabismusTrainCourse final : public CatalogueTrainCourse {};
