#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/CourserConfig.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"

class CatalogueTrainCourse;

// One cell of a catalogue's module grid; tapping it opens the module's panel of course cards.
class CatalogueModuleItem : public Engine::Component {
public:
    Engine::Handle<LoadTextureUrl> CoverTexture;
    Engine::Handle<Engine::Text> NameText;
    // The module panel of the scene (outside the template, so copies share it).
    Engine::Handle<CatalogueTrainCourse> TrainCourse;
    // The cell itself, and the retry of its cover.
    Engine::Handle<Engine::Button> CellButton;
    Engine::Handle<Engine::Button> RetryButton;

    // Keeps the module, shows the cell and loads its cover.
    void InitItem(const CourserConfig::Module& module);
    void ButOnClick();

    const CourserConfig::Module& Module() const { return _module; }

    // Points the cell's buttons at this cell (the builder calls it for the template; copies call it themselves).
    void BindButtons();
    void OnCloned(const Engine::CloneMap& map) override;

private:
    CourserConfig::Module _module;
};
