#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class Image;
class Sprite;
class Text;
}  // namespace Engine

class ST_GMBase;

// A point of the flat line: its picture, its number and the spoken number it plays when it shows.
class ST_item_2 : public Engine::Component {
public:
    Engine::Handle<Engine::Text> text_number;
    Engine::Handle<Engine::Text> text_title;
    Engine::Handle<Engine::Image> ST_item;
    std::shared_ptr<Engine::AudioClip> SoundClips;
    // The manager it reports to once it has been shown its time.
    Engine::Handle<ST_GMBase> Manager;

    // Its parts by their names on its own object ("Number", "Title" and its image): a copy of the template must
    // not write into the template's parts.
    void FindParts();
    void InitSet(std::shared_ptr<Engine::Sprite> s, const std::string& number, const std::string& title,
                 Engine::Vector3 localScale, Engine::Vector3 position);
    void ShowImage(float timageTime);

private:
    Engine::Routine Shown(float seconds);
};
