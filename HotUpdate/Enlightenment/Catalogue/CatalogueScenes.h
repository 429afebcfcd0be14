#pragma once

#include <array>

// The five course catalogues: one layout, each with its own components (CatalogueInfo tells them apart).
struct CatalogueScenes {
    static constexpr const char* kAmblyopiatrics = "Amblyopiatrics";
    static constexpr const char* kStrabismusSystem = "StrabismusSystem";
    static constexpr const char* kVisualFunction = "VisualFunction";
    static constexpr const char* kAstigmatism = "Astigmatism";
    static constexpr const char* kPreventMyopia = "PreventMyopia";
    // Second names of two catalogues, which the strabismus self-test and the myopia trainings leave to.
    static constexpr const char* kStrabismus = "Strabismus";
    static constexpr const char* kMyopia = "Myopia";
    static constexpr std::array<const char*, 5> kAll{kAmblyopiatrics, kStrabismusSystem, kVisualFunction, kAstigmatism,
                                                     kPreventMyopia};
};

// Registers each catalogue's builder under its name, at the path of the name's row in the scene table.
void RegisterCatalogueScenes();
