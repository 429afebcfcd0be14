#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Vector2.h"

#include <string>

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace Engine

// Builders of the UI pieces the probe scenes are made of, placed in screen pixels from the parent's centre.
namespace Lumora::Testing::ProbeSceneParts {

Engine::GameObject* Canvas(const std::string& name);
// An empty rect covering its parent: a panel takes no hit of its own.
Engine::GameObject* Panel(const std::string& name, Engine::Transform* parent);
Engine::Image* Image(const std::string& name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 pos);
Engine::Button* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 pos);
Engine::Toggle* Toggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 pos, bool isOn);
Engine::Text* Text(const std::string& name, Engine::Transform* parent);
// A world object with a white sprite renderer.
Engine::GameObject* SpritePart(const std::string& name, Engine::Transform* parent);

}  // namespace Lumora::Testing::ProbeSceneParts
