/*
 * Shows one course's tutorial at a time: opening stores the course, then hands its picture and
 * video addresses to their loaders, and closing releases the video before closing the panel. Each
 * handle is checked on use, so an empty one skips its step.
 */
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaCourseTutorial.h"

#include "Engine/Core/Log.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"

void AmblyopiaCourseTutorial::OpenPanel(const CourserConfig::Course& course) {
    // Must run before _config is overwritten, which is where the old picture's address is kept.
    if (_config) TextureDataManager::GetInstance().ClearTexture(_config->imagesTexts);
    _config = course;
    if (Engine::Text* title = TitleText.Get()) title->SetText(course.name);
    ScreenCtrBase::OpenObject(GetGameObject());
    if (LoadTextureUrl* picture = TextureUrl.Get()) picture->LoadImage(course.name, course.imagesTexts);
    LoadTutorialVideo(course.name, course.video);
}

void AmblyopiaCourseTutorial::ClosePanel() {
    // A closed tutorial must not keep playing (or holding its file) behind the catalogue.
    if (LoadVideoUrl* video = VideoUrl.Get()) video->VideoRelease();
    ScreenCtrBase::CloseObject(GetGameObject());
}

void AmblyopiaCourseTutorial::LoadTutorialVideo(const std::string& name, const std::string& url) {
    _videoUrl = url;
    if (LoadVideoUrl* video = VideoUrl.Get()) video->VideoLoading(name, url);
}
