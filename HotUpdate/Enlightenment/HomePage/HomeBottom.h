#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/UI/Toggle.h"

#include <string>

// The home page's tab bar. Its children are the tab toggles in tab order, each named by its index ("0" to "4").
// A tab shows its centre icon (scaled in, then its GIF loads) and its own group of entry buttons; the tab last
// chosen is remembered under "HomeBottomType".
class HomeBottom : public Engine::Component {
public:
    static constexpr int TabCount = 5;
    static constexpr float CenterScaleSeconds = 0.5f;
    static inline const std::string StoreKey = "HomeBottomType";
    static inline const std::string GifName = "中间图标处理";

    // The tabs' button groups: raster choice (tab 0), strabismus self-test (1), astigmatism self-test (2),
    // vision test (4). Tab 3 has none.
    Engine::Handle<Engine::GameObject> RasterSetObj;
    Engine::Handle<Engine::GameObject> StrabismusTestObj;
    Engine::Handle<Engine::GameObject> AstigmatismTestObj;
    Engine::Handle<Engine::GameObject> RivozoTestObj;
    // Parent of one centre icon per tab, in tab order; each icon has a child "GifPlayer".
    Engine::Handle<Engine::GameObject> CenterIcon;

    // Switches on the stored tab (a stored value outside the tabs shows tab 0 and stays stored as it is).
    void InitBottom();
    // Bound to every tab toggle's change: applies the tab of a toggle that went on, unless it is applied already.
    void ToggleType(Engine::Toggle* toggle);
    void SetCenterGif();
    void SetButtonGroup();

    int Index() const { return _index; }
    // Where the GIF of a tab's centre icon lives on the content server.
    static std::string CenterGifUrl(int index);

    // GIF loads asked for so far and the URL of the latest (what the icon shows, whatever loader plays it).
    int GifLoads() const { return _gifLoads; }
    const std::string& LastGifUrl() const { return _lastGifUrl; }

private:
    void Apply(Engine::Toggle* toggle, bool store);
    // Plays the centre icon's GIF ("中间图标处理", speed 1) on `gifPlayer`'s image through its GIF loader.
    void LoadCenterGif(Engine::GameObject* gifPlayer, const std::string& url);

    Engine::Handle<Engine::Toggle> _toggle;
    int _index = 0;
    Engine::TweenHandle _scaleIn;
    int _gifLoads = 0;
    std::string _lastGifUrl;
};
