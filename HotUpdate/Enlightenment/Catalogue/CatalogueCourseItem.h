#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "Scripts/Config/CourserConfig.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include <string>

class AmblyopiaCourseTutorial;

// One course card of a module panel: its cover and name, a tutorial button and the button that starts the course.
class CatalogueCourseItem : public Engine::Component {
public:
    // The raster choice of the raster screen, shown behind trainings.
    static inline const std::string RasterKey = "AmblyopiaTrainRaster";
    static inline const std::string DefaultRaster = "超粗光球红底黑白球光栅向右运动慢";
    // Courses of this type play in the relaxation player instead of their own scene.
    static constexpr int RelaxationType = 1;
    static inline const std::string RelaxationScene = "RelaxationTrain";

    explicit CatalogueCourseItem(const CatalogueInfo& catalogue) : _catalogue(&catalogue) {}

    Engine::Handle<LoadTextureUrl> CoverTexture;
    Engine::Handle<Engine::Text> NameText;
    // Objects carrying the tutorial and train buttons.
    Engine::Handle<Engine::GameObject> TutorialObj;
    Engine::Handle<Engine::GameObject> TrainObj;
    // The tutorial panel of the scene (outside the template, so copies share it).
    Engine::Handle<AmblyopiaCourseTutorial> Tutorial;
    Engine::Handle<Engine::Button> RetryButton;

    // Keeps the course and shows the card; the tutorial button only when the course has both a video and a
    // tutorial picture.
    void InitItem(const CourserConfig::Course& course);
    void BtnTutorial();
    // Starts the course: records it, the raster and the catalogue to come back to, then enters its scene (a
    // relaxation course enters the relaxation player). The training timer starts once that scene has loaded.
    void ButOnClick();

    const CourserConfig::Course& Course() const { return _course; }
    const CatalogueInfo& Catalogue() const { return *_catalogue; }

    // Points the card's buttons at this card (the builder calls it for the template; copies call it themselves).
    void BindButtons();
    void OnCloned(const Engine::CloneMap& map) override;

private:
    const CatalogueInfo* _catalogue;
    CourserConfig::Course _course;
};
