/*
 * Fills the library's rows for one category and ties each row's click to opening its video. Start
 * shows the first category; after that a toggle's change reaches OpenKnowVideo, which finds the
 * category by the toggle's name and passes its videos to CreatItem. _toggle remembers the last
 * choice, so picking it again builds nothing. Rows are reused between categories: surplus ones are
 * hidden and missing ones are cloned from Item.
 */
#include "HotUpdate/Enlightenment/Specialteam/SpeciaKnowVideo.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"

#include <charconv>

std::string SpeciaKnowVideo::CoverUrl(const std::string& name) {
    return HttpsConfig::ResourceUrl + "/Resources/ShortVideo/Cover/" + name + ".jpg";
}

std::string SpeciaKnowVideo::VideoUrl(const std::string& name) {
    return HttpsConfig::ResourceUrl + "/Resources/ShortVideo/Video/" + name + ".mp4";
}

void SpeciaKnowVideo::Start() {
    // The builder lights the first tab without an event, so its rows are made here, unless a
    // toggle was chosen already.
    if (!_toggle.Alive() && !Config.Configs.empty()) CreatItem(Config.Configs[0].VideoPaths);
}

void SpeciaKnowVideo::OpenKnowVideo(Engine::Toggle* toggle) {
    // The event also comes from the tab being turned off, which must not count as a choice.
    if (!toggle || !toggle->IsOn() || toggle == _toggle.Get()) return;
    const std::string& name = toggle->GetGameObject()->Name();
    size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be an index within the table: for "3a" the parse stops before the end
    // and the toggle is ignored.
    if (error != std::errc() || end != name.data() + name.size() || index >= Config.Configs.size()) return;
    _toggle = Engine::Handle<Engine::Toggle>(toggle);
    CreatItem(Config.Configs[index].VideoPaths);
}

void SpeciaKnowVideo::CreatItem(const std::vector<std::string>& videoPaths) {
    Engine::GameObject* content = Content.Get();
    const Engine::GameObject* item = Item.Get();
    if (!content || !item) return;
    Engine::Transform* rows = content->GetTransform();
    const int count = rows->ChildCount();
    const int wanted = static_cast<int>(videoPaths.size());
    // With 2 rows and 5 videos, rows 0 and 1 are refilled and rows 2 to 4 are cloned.
    if (count < wanted) {
        for (int i = 0; i < wanted; ++i) {
            Engine::GameObject* row = i < count ? rows->GetChild(i)->GetGameObject() : NewRow(*item, rows, i);
            Fill(row, videoPaths[static_cast<size_t>(i)]);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* row = rows->GetChild(i)->GetGameObject();
        if (i < wanted) {
            Fill(row, videoPaths[static_cast<size_t>(i)]);
        } else {
            // Kept for a longer category later, when Fill turns it on again.
            row->SetActive(false);
        }
    }
}

Engine::GameObject* SpeciaKnowVideo::NewRow(const Engine::GameObject& item, Engine::Transform* rows, int index) {
    Engine::GameObject* row = Engine::Instantiate(item, rows);
    // Rows are told apart by their place.
    row->SetName("Row" + std::to_string(index));
    return row;
}

void SpeciaKnowVideo::Fill(Engine::GameObject* row, const std::string& name) {
    row->SetActive(true);
    Engine::Transform* t = row->GetTransform();
    if (t->ChildCount() > 0) {
        if (auto* cover = t->GetChild(0)->GetGameObject()->GetComponent<LoadTextureUrl>()) {
            cover->LoadImage(LoaderName, CoverUrl(name));
        }
    }
    if (Engine::Transform* caption = t->Find("Name")) {
        if (auto* text = caption->GetGameObject()->GetComponent<Engine::Text>()) text->SetText(name);
    }
    auto* button = row->GetComponent<Engine::Button>();
    if (!button) return;
    // A row filled again opens only its new video.
    button->OnClick.Clear();
    button->OnClick.Add([player = VideoPlayer, url = VideoUrl(name)] {
        if (SpeciaVideoPlay* p = player.Get()) p->OpenKnowVideo(url);
    });
}
