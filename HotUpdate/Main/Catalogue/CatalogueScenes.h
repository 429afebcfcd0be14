#pragma once

// Registers the five catalogue scenes ("Amblyopiatrics", "StrabismusSystem", "VisualFunction", "Astigmatism",
// "PreventMyopia") at their paths.
void RegisterCatalogueScenes();
