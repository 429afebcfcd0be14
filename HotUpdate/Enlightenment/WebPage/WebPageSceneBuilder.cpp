#include "HotUpdate/Enlightenment/WebPage/WebPageSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageControl.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageView.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::GameObject;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

}  // namespace

// Objects (for buttons and tests): WebPageCanvas/WebPage/{SetTransform/{Title,Hint},ButtonBack}. The native view
// covers all of it while a page shows; the back button is the way home when the page opened in the browser.
void WebPageSceneBuilder::Build(Engine::Scene& scene) {
    GameObject* screen = ScreenLayout::ScreenRoot("WebPageCanvas", "WebPage", scene);
    auto* control = screen->GetTransform()->Parent()->GetGameObject()->AddComponent<WebPageControl>();
    auto* view = screen->AddComponent<WebPageView>();
    control->PageHost = Engine::Handle<WebPageView>(view);

    GameObject* area = UiKit::Stretched("SetTransform", screen->GetTransform());
    view->SetTransform = area->GetHandle();
    UiKit::Label("Title", area->GetTransform(), "网页加载中…", 56, kInk, {900.0f, 100.0f}, {0.0f, 120.0f});
    UiKit::Label("Hint", area->GetTransform(), "页面若在浏览器中打开，看完后点下方按钮返回", 36, kMuted,
                 {900.0f, 80.0f}, {0.0f, 20.0f});
    ScreenLayout::SoftButton("ButtonBack", screen->GetTransform(), scene, "返回", {360.0f, 120.0f}, {0.0f, -160.0f},
                             UiKit::Call(control, &WebPageControl::ButtonSceneBack));
}
