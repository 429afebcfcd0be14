#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/Specialteam/KnowVideoConfig.h"
#include "HotUpdate/Enlightenment/Specialteam/SpeciaVideoPlay.h"

#include <string>
#include <vector>

// The short-video library: one row per video of the chosen category, its cover shown and its click opening the
// video in VideoPlayer. Category toggles are named after their index in the table.
class SpeciaKnowVideo : public Engine::Component {
public:
    static inline const std::string LoaderName = "视频宝典";

    KnowVideoConfig Config;
    Engine::Handle<SpeciaVideoPlay> VideoPlayer;
    // The row template: a button whose child 0 carries a LoadTextureUrl.
    Engine::Handle<Engine::GameObject> Item;
    Engine::Handle<Engine::GameObject> Content;

    static std::string CoverUrl(const std::string& name);
    static std::string VideoUrl(const std::string& name);

    void Start() override;
    // A toggle that is on and is not the one chosen last shows its category.
    void OpenKnowVideo(Engine::Toggle* toggle);
    void CreatItem(const std::vector<std::string>& videoPaths);

private:
    static Engine::GameObject* NewRow(const Engine::GameObject& item, Engine::Transform* rows, int index);
    void Fill(Engine::GameObject* row, const std::string& name);

    Engine::Handle<Engine::Toggle> _toggle;
};
