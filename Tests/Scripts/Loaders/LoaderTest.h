#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/UI/Image.h"
#include "Scripts/View/Loaders/LoadAudioUrl.h"
#include "Scripts/View/Loaders/LoadBundleUrl.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Scripts/View/Loaders/LoadTxtUrl.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Tests/Scripts/Net/NetLayerTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A scene with one loader of each kind (a picture loader with its three objects, a text loader, a sound loader on
// an audio source, a bundle loader with two images, a GIF loader with its three objects hidden, a video loader on
// its raw image and player with its four objects shown) and a scripted network.
class LoaderTest : public NetLayerTest {
protected:
    static constexpr const char* kScene = "LoaderScene";
    static constexpr const char* kCdn = "https://cdn.test";

    void SetUp() override;

    // What the scene switcher's global reset does to the content caches, then the scene loaded afresh: every
    // loader below is a new one and the old ones are gone.
    void ChangeScene();

    // Runs frames until the completion is done; fails the test when it never is.
    template <class T>
    T Await(const Engine::Completion<T>& done) {
        EXPECT_TRUE(Pump([&] { return done.Done(); }, 200));
        return done.Done() ? done.Value() : T{};
    }

    static bool Shown(const Engine::Handle<Engine::GameObject>& object);
    static std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    static std::string Png(Engine::Color color, int width = 2, int height = 2);
    // 16-bit mono PCM at 8 kHz.
    static std::string Wav(int samples);
    // A raster bundle: one picture named like the bundle.
    static std::string RasterBundle(const std::string& abName, Engine::Color color);
    static void WriteFile(const std::string& path, const std::string& bytes);
    size_t Requests() const { return Fake->Requests().size(); }

    Engine::FakeHttpClient* Fake = nullptr;
    Engine::Handle<LoadTextureUrl> Picture;
    Engine::Handle<LoadTxtUrl> Text;
    Engine::Handle<LoadAudioUrl> Sound;
    Engine::Handle<LoadBundleUrl> Raster;
    Engine::Handle<Engine::Image> RasterA;
    Engine::Handle<Engine::Image> RasterB;
    Engine::Handle<LoadGifUrl> GifLoader;
    Engine::Handle<LoadVideoUrl> VideoLoader;

private:
    void Build();
};

}  // namespace Lumora::Testing
