#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AEManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

void AEManager::Start() {
    if (StartsAtOnce()) StartGame();
}

void AEManager::StartGame() {
    Round = Engine::Prefs::GetInt(kRoundKey, 0);
    Number = 0;
    BeginFlashing();
}

void AEManager::ShowLight() {
    // A stored group past the list (the list has become shorter, or the last group was shown through) starts again
    // with the first; one below it is no group at all.
    if (Round < 0 || static_cast<size_t>(Round) >= Skins.size()) Round = 0;
    const std::vector<std::shared_ptr<Engine::Sprite>>* sprites = Skins.empty() ? nullptr : &Skins[Round].Sprites;
    for (size_t i = 0; i < Imgs.size(); ++i) {
        Engine::Image* image = Imgs[i].Get();
        if (!image) continue;
        const bool shown = static_cast<int>(i) == Number;
        image->GetGameObject()->SetActive(shown);
        if (shown && sprites && i < sprites->size()) image->SetSprite((*sprites)[i]);
    }
    Number += 1;
    if (Number >= static_cast<int>(Imgs.size())) {
        Round += 1;
        Number = 0;
        Engine::Prefs::SetInt(kRoundKey, Round);
    }
}
