#include "HotUpdate/Enlightenment/Catalogue/CatalogueBinding.h"

#include <utility>

void CatalogueBinding::Bind(const Engine::Handle<Engine::Button>& button, std::function<void()> onClick) {
    Engine::Button* b = button.Get();
    if (!b) return;
    b->OnClick.Clear();
    b->OnClick.Add(std::move(onClick));
}

void CatalogueBinding::Remap(Engine::Handle<LoadTextureUrl>& loader, const Engine::CloneMap& map) {
    // The copied loader points at its own picture, loading and failure objects already (its own OnCloned).
    loader = map.Remap(loader);
}
