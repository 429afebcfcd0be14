/*
 * Shows one module's guide at a time: opening silences the previous narration, replaces the stored
 * module, opens the panel and then starts both loads. Closing leaves the stored module in place,
 * so the next opening can still clear its picture.
 */
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaTrainingGuid.h"

#include "Engine/Audio/AudioSource.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"

void AmblyopiaTrainingGuid::OpenPanel(const CourserConfig::Module& module) {
    // The last guide's narration must not start again if this module's fails to load.
    if (LoadAudioUrl* audio = AudioUrl.Get()) {
        if (Engine::AudioSource* source = audio->AudioSource.Get()) {
            source->Stop();
            source->SetClip(nullptr);
        }
    }
    // Reads the old module's picture address, so it has to come before the assignment below.
    if (_config) TextureDataManager::GetInstance().ClearTexture(_config->trainingGuideImg);
    _config = module;
    if (Engine::Text* title = TitleText.Get()) title->SetText(module.moduleName);
    ScreenCtrBase::OpenObject(GetGameObject());
    if (LoadTextureUrl* picture = TextureUrl.Get()) picture->LoadImage(module.moduleName, module.trainingGuideImg);
    if (LoadAudioUrl* audio = AudioUrl.Get()) audio->LoadAudio(module.moduleName, module.audio);
}

void AmblyopiaTrainingGuid::ClosePanel() {
    ScreenCtrBase::CloseObject(GetGameObject());
}
