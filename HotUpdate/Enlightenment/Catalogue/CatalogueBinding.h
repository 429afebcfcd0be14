#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include <functional>

// Cells and cards are copied from templates, and a copy carries the template's click handlers and its loader's
// object references verbatim. These put a copy's buttons and cover loader onto the copy itself.
class CatalogueBinding {
public:
    CatalogueBinding() = delete;

    // The button's only handler becomes `onClick` (a copied one would act on the template).
    static void Bind(const Engine::Handle<Engine::Button>& button, std::function<void()> onClick);
    // Points the loader handle into the copied tree.
    static void Remap(Engine::Handle<LoadTextureUrl>& loader, const Engine::CloneMap& map);
};
