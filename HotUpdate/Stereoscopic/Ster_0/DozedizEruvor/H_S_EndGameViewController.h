#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

namespace Engine {
class Text;
}

// The end of a run: won (Win and Next) or failed (Fail), the run's coins as its result and its best, and the coins
// counted into the stored total.
class H_S_EndGameViewController : public H_S_BaseViewController {
public:
    static constexpr const char* kHistoryKey = "RovaziZideviHistory";

    Engine::Handle<Engine::Text> TextOverScore, TextOverHistory;
    Engine::Handle<Engine::GameObject> Win, Fail, Next;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnShow() override;
    void OnClose() override;
    void LoadScene(bool mian) { LoadGameScene(mian); }
};
