#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

// The home view: play and character, each through the loading scene a quarter second after the click.
class H_S_HomeViewController : public H_S_BaseViewController {
public:
    void OnClose() override;
    void OnClickPlayButton();
    void OnClickCharacterButton();
};
