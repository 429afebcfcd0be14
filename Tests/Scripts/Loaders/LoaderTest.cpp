/*
 * Builds the scene that the loader tests run against and makes the bytes they serve or plant as
 * cache files. SetUp registers Build as the scene's builder, so a scene load runs it and points
 * the handles at fresh components. ChangeScene empties the bundle and texture managers and loads
 * the scene again, but does not reset the scripted client, so request counts run on across it. The
 * remaining helpers encode small pictures, sounds and bundles in memory or write a file where a
 * loader looks.
 */
#include "Tests/Scripts/Loaders/LoaderTest.h"

#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Tests/Support/WavFixture.h"

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {

using Engine::GameObject;
using Engine::RectTransform;

void LoaderTest::SetUp() {
    NetLayerTest::SetUp();
    // Taken before the scene loads, so the loaders come to life with the scripted client already
    // in place. The pointer is borrowed and is not freed here.
    Fake = &UseFake();
    // The builder captures this fixture, so it may run only while this test object lives.
    // Registering in SetUp gives each test a builder bound to its own object.
    Engine::SceneRegistry::Register(kScene, "Scenes/Tests/LoaderScene.scene", [this](Engine::Scene&) { Build(); });
    ASSERT_TRUE(Rt().LoadSceneNow(kScene));
}

void LoaderTest::ChangeScene() {
    // The caches are emptied before the load, so the new loaders have to fall back on files or
    // requests. AudioDataManager is not emptied here.
    BundleManager::GetInstance().UnloadBundle();
    TextureDataManager::GetInstance().ClearTexture();
    ASSERT_TRUE(Rt().LoadSceneNow(kScene));
}

// Reassigns all the handles on each scene load. A raw pointer taken from one of them before
// ChangeScene must not be used after it.
void LoaderTest::Build() {
    GameObject* picture = GameObject::CreateWith<RectTransform>("Picture");
    auto* pictureLoader = picture->AddComponent<LoadTextureUrl>();
    GameObject* success = GameObject::CreateWith<RectTransform>("Success", picture->GetTransform());
    success->AddComponent<Engine::Image>();
    pictureLoader->SuccessObj = success;
    pictureLoader->FailObj = GameObject::CreateWith<RectTransform>("Fail", picture->GetTransform());
    pictureLoader->LoadObj = GameObject::CreateWith<RectTransform>("Loading", picture->GetTransform());
    Picture = pictureLoader;

    Text = GameObject::Create("Text")->AddComponent<LoadTxtUrl>();

    GameObject* sound = GameObject::Create("Sound");
    auto* source = sound->AddComponent<Engine::AudioSource>();
    // With this off, a playing source shows that the loader started it.
    source->SetPlayOnAwake(false);
    auto* soundLoader = sound->AddComponent<LoadAudioUrl>();
    soundLoader->AudioSource = source;
    Sound = soundLoader;

    GameObject* raster = GameObject::CreateWith<RectTransform>("RasterLayer");
    Raster = raster->AddComponent<LoadBundleUrl>();
    RasterA = GameObject::CreateWith<RectTransform>("A", raster->GetTransform())->AddComponent<Engine::Image>();
    RasterB = GameObject::CreateWith<RectTransform>("B", raster->GetTransform())->AddComponent<Engine::Image>();

    GameObject* gif = GameObject::CreateWith<RectTransform>("Gif");
    auto* gifLoader = gif->AddComponent<LoadGifUrl>();
    GameObject* shown = GameObject::CreateWith<RectTransform>("Success", gif->GetTransform());
    shown->AddComponent<Engine::Image>();
    gifLoader->SuccessObj = shown;
    gifLoader->FailObj = GameObject::CreateWith<RectTransform>("Fail", gif->GetTransform());
    gifLoader->LoadObj = GameObject::CreateWith<RectTransform>("Loading", gif->GetTransform());
    // Only the GIF loader's objects are hidden. The picture's and the video's stay active, so an
    // untouched scene reads "SFL" or "FLPp" in the tests' States().
    for (auto* go : {gifLoader->SuccessObj.Get(), gifLoader->FailObj.Get(), gifLoader->LoadObj.Get()}) {
        go->SetActive(false);
    }
    GifLoader = gifLoader;

    GameObject* video = GameObject::CreateWith<RectTransform>("Video");
    video->AddComponent<Engine::RawImage>();
    auto* player = video->AddComponent<Engine::VideoPlayer>();
    // The player must wait for the loader's word, or a test could not tell who started it.
    player->PlayOnAwake = false;
    player->PlayAudio = false;
    auto* videoLoader = video->AddComponent<LoadVideoUrl>();
    videoLoader->VideoPlayer = player;
    videoLoader->VideoFail = GameObject::CreateWith<RectTransform>("VideoFail", video->GetTransform());
    videoLoader->VideoLoad = GameObject::CreateWith<RectTransform>("VideoLoad", video->GetTransform());
    videoLoader->VideoPlay = GameObject::CreateWith<RectTransform>("VideoPlay", video->GetTransform());
    videoLoader->VideoPause = GameObject::CreateWith<RectTransform>("VideoPause", video->GetTransform());
    VideoLoader = videoLoader;
}

bool LoaderTest::Shown(const Engine::Handle<GameObject>& object) {
    // A handle can outlive its object, so Alive comes first and a vanished object counts as not
    // shown.
    return object.Alive() && object->ActiveSelf();
}

// Tests call this twice with the same arguments and compare the bytes, once as the reply and once
// as the expected cache file.
std::string LoaderTest::Png(Engine::Color color, int width, int height) {
    return AsText(Engine::EncodePng(*Engine::Texture2D::Solid(width, height, color)));
}

std::string LoaderTest::Wav(int samples) {
    return SilentWav(samples);
}

std::string LoaderTest::RasterBundle(const std::string& abName, Engine::Color color) {
    Engine::AssetArchiveWriter writer;
    // The entry's path carries the bundle's name: "leaf" gives "Raster/leaf", a 2 x 2 picture.
    writer.Add("Raster/" + abName, Engine::AssetType::Image, Engine::EncodePng(*Engine::Texture2D::Solid(2, 2, color)));
    return AsText(writer.Build());
}

void LoaderTest::WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the bytes as they are on every platform. The temporary stream closes at
    // the end of the statement, so a loader called next finds the whole file, and an older file of
    // that name is replaced.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Lumora::Testing
