/*
 * Replaces button handlers and re-points a picture loader's handles after cloning.
 */
#include "HotUpdate/Main/Catalogue/CatalogueBinding.h"

#include <utility>

void CatalogueBinding::Bind(const Engine::Handle<Engine::Button>& button, std::function<void()> onClick) {
    Engine::Button* b = button.Get();
    if (!b) return;
    b->OnClick.Clear();
    b->OnClick.Add(std::move(onClick));
}

void CatalogueBinding::Remap(Engine::Handle<LoadTextureUrl>& loader, const Engine::CloneMap& map) {
    // The loader goes first: the three handles below must be written on the remapped one, not on
    // the one it was copied from.
    loader = map.Remap(loader);
    LoadTextureUrl* l = loader.Get();
    if (!l) return;
    l->SuccessObj = map.Remap(l->SuccessObj);
    l->FailObj = map.Remap(l->FailObj);
    l->LoadObj = map.Remap(l->LoadObj);
}
