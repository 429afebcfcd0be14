#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/CourserConfig.h"

#include <string>

class AmblyopiaTrainingGuid;

// A module's panel: its title, its training guide button and one card per course. Lives on the panel object.
class CatalogueTrainCourse : public Engine::Component {
public:
    Engine::Handle<AmblyopiaTrainingGuid> TrainingGuid;
    // The card template (a CatalogueCourseItem) and the parent of the cards.
    Engine::Handle<Engine::GameObject> CourseItem;
    Engine::Handle<Engine::GameObject> CourseContent;
    Engine::Handle<Engine::Text> TitleText;

    // Shows the panel with the module's cards. On a module name's first opening on this device the training guide
    // opens over it; the mark has no catalogue prefix, so a module of the same name elsewhere counts as seen.
    void InitCourseView(const CourserConfig::Module& module);
    void ButTrainingGuid();
    void ClosePanel();

    const CourserConfig::Module& Module() const { return _module; }

    // The value stored under a module's name once its guide has been shown.
    static inline const std::string GuideShownValue = "1";

private:
    CourserConfig::Module _module;
};
