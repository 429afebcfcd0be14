#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"

// The strabismus catalogue's module panel.
class StrabismusTrainCourse final : public CatalogueTrainCourse {};
