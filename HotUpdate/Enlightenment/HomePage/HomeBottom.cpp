#include "HotUpdate/Enlightenment/HomePage/HomeBottom.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Tween/TransformTweens.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"

#include <charconv>

namespace {

// A tab's index from its toggle's object name; -1 when the name is not one of the tabs.
int TabOf(const Engine::Toggle* toggle) {
    const std::string& name = toggle->GetGameObject()->Name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return index >= 0 && index < HomeBottom::TabCount ? index : -1;
}

void Show(const Engine::Handle<Engine::GameObject>& group, bool shown) {
    if (Engine::GameObject* go = group.Get()) go->SetActive(shown);
}

}  // namespace

void HomeBottom::InitBottom() {
    const int stored = Engine::Prefs::GetInt(StoreKey, 0);
    const bool known = stored >= 0 && stored < TabCount;
    _index = known ? stored : 0;
    Engine::Transform* tab = _index < GetTransform()->ChildCount() ? GetTransform()->GetChild(_index) : nullptr;
    Engine::Toggle* toggle = tab ? tab->GetGameObject()->GetComponent<Engine::Toggle>() : nullptr;
    if (!toggle) {
        Engine::Log::Error("HomeBottom: no tab toggle at position " + std::to_string(_index));
        return;
    }
    // Quietly, so the group's other toggles turn off without applying themselves on the way.
    toggle->SetIsOnWithoutNotify(true);
    if (_toggle.Get() == toggle) return;
    // An unknown stored tab is shown as tab 0 but not overwritten.
    Apply(toggle, known);
}

void HomeBottom::ToggleType(Engine::Toggle* toggle) {
    if (!toggle || !toggle->IsOn() || _toggle.Get() == toggle) return;
    Apply(toggle, true);
}

void HomeBottom::Apply(Engine::Toggle* toggle, bool store) {
    const int index = TabOf(toggle);
    if (index < 0) {
        Engine::Log::Warning("HomeBottom: '" + toggle->GetGameObject()->Name() + "' is not a tab");
        return;
    }
    _index = index;
    if (store) Engine::Prefs::SetInt(StoreKey, _index);
    SetCenterGif();
    SetButtonGroup();
    _toggle = toggle;
}

void HomeBottom::SetCenterGif() {
    Engine::GameObject* icons = CenterIcon.Get();
    if (!icons) return;
    // A scale-in still running belongs to the icon being hidden (or shown again): its end must not load a GIF.
    _scaleIn.Kill();
    Engine::Transform* parent = icons->GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::Transform* icon = parent->GetChild(i);
        const bool shown = i == _index;
        icon->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        icon->SetLocalScale(Engine::Vector3::zero);
        const Engine::Handle<HomeBottom> self(this);
        const Engine::Handle<Engine::GameObject> iconObject(icon->GetGameObject());
        const int index = _index;
        _scaleIn = Engine::DOScale(icon, 1.0f, CenterScaleSeconds).OnComplete([self, iconObject, index] {
            HomeBottom* bottom = self.Get();
            Engine::GameObject* go = iconObject.Get();
            if (!bottom || !go || !go->ActiveInHierarchy() || bottom->_index != index) return;
            Engine::Transform* player = go->GetTransform()->Find("GifPlayer");
            bottom->LoadCenterGif(player ? player->GetGameObject() : nullptr, CenterGifUrl(index));
        });
    }
}

void HomeBottom::SetButtonGroup() {
    Show(RasterSetObj, _index == 0);
    Show(StrabismusTestObj, _index == 1);
    Show(AstigmatismTestObj, _index == 2);
    Show(RivozoTestObj, _index == 4);
}

std::string HomeBottom::CenterGifUrl(int index) {
    return Engine::Format::Compose("{0}/Texture/Gif/HomePage/GifPlayer{1}.gif", HttpsConfig::ResourceUrl, index);
}

void HomeBottom::LoadCenterGif(Engine::GameObject* gifPlayer, const std::string& url) {
    ++_gifLoads;
    _lastGifUrl = url;
    if (!gifPlayer) {
        Engine::Log::Warning("HomeBottom: the centre icon has no GifPlayer for " + url);
        return;
    }
    auto* loader = gifPlayer->GetComponent<LoadGifUrl>();
    if (!loader) {
        loader = gifPlayer->AddComponent<LoadGifUrl>();
        loader->SuccessObj = gifPlayer->GetHandle();
    }
    // Full speed; the player goes when the icon is hidden, so a tab left behind holds no frames.
    loader->LoadGif(GifName, url, 1.0f, true);
}
