/*
 * Checks that the splash and the loading panel play their GIFs from the network at half speed and
 * keep a copy on disk. Replies are prepared on the fake HTTP client that the shell fixture
 * installs, then frames are pumped until the animation or the cached file appears. The loading
 * panel is also hidden and shown again, which must free the player and then play from the file
 * without another request.
 */
#include "Engine/Assets/GifPlayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Tests/Scripts/Loaders/MediaFixtures.h"
#include "Tests/Scripts/Shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

using Lumora::Testing::MediaFixtures;
using Lumora::Testing::ShellTest;

class ShellGifTest : public ShellTest {
protected:
    // Works only between the fixture's SetUp and TearDown, while its fake client is the current
    // one.
    static Engine::FakeHttpClient& Fake() {
        return *dynamic_cast<Engine::FakeHttpClient*>(Engine::IHttpClient::Current());
    }
    // Frames, each after a moment of real time (the reply comes through the main loop's queue), until `done`.
    bool Pump(const std::function<bool()>& done) {
        // The condition is tested before the sleep, so one that already holds costs no waiting.
        // The short sleep gives work outside the main loop time to finish.
        return Rt().RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            500);
    }
    // The loader, its player and the decoded animation are checked in turn, because the player may
    // still be missing while the reply is on its way.
    static bool HasAnimation(const LoadGifUrl* loader) {
        return loader && loader->Player() && loader->Player()->Animation();
    }
    static bool Cached(const std::string& file) {
        return std::filesystem::exists(PathStatic::PersistentDataPath::TEXTUREFILE() + "/" + file);
    }
};

TEST_F(ShellGifTest, TheSplashPlaysItsGifFromTheUrlAtHalfSpeed) {
    // The reply has to be ready before the shell starts, since the splash asks for its GIF as soon
    // as it runs.
    Fake().Reply(HotUpdateSystem::PowerOnGifUrl(), 200, MediaFixtures::Gif({Engine::Color::red, Engine::Color::blue}));
    StartShell();
    Engine::GameObject* child = Find("Shell/System/PowerOn/GifPlayer");
    ASSERT_NE(child, nullptr);
    auto* loader = child->GetComponent<LoadGifUrl>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GifUrl(), HotUpdateSystem::PowerOnGifUrl());

    ASSERT_TRUE(Pump([&] { return HasAnimation(loader); }));
    Engine::GifPlayer* player = loader->Player();
    EXPECT_EQ(player->GetGameObject(), child);
    EXPECT_FLOAT_EQ(player->Speed(), 0.5f);
    EXPECT_EQ(player->Animation()->Name, "启动页");
    EXPECT_EQ(player->Animation()->Frames.size(), 2u);
    EXPECT_EQ(child->GetComponent<Engine::Image>()->Sprite(), player->CurrentSprite());
    // The file may appear later than the animation, so it is waited for separately. The requests
    // are counted only after that, when both have been made.
    ASSERT_TRUE(Pump([] { return Cached("PowerOn.gif"); }));
    EXPECT_EQ(Fake().CountFor(HotUpdateSystem::PowerOnGifUrl()), 2u);
}

TEST_F(ShellGifTest, TheLoadingPanelPlaysItsGifAtHalfSpeedAndFreesThePlayerWhenHidden) {
    const std::string url = HotUpdatePackage::SceneGifUrl();
    Fake().Reply(url, 200, MediaFixtures::Gif({Engine::Color::green, Engine::Color::red, Engine::Color::blue}));
    HotUpdateCtr* ctr = StartShell();
    ASSERT_NE(ctr, nullptr);
    LoadGifUrl* loader = ctr->Package->SceneGif.Get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject(), Find("Shell/Package/LoadSceneAsync/SceneGif"));

    ctr->LoadScenePanelSet(true);
    ASSERT_TRUE(Pump([&] { return HasAnimation(loader); }));
    EXPECT_FLOAT_EQ(loader->Player()->Speed(), 0.5f);
    EXPECT_EQ(loader->Player()->Animation()->Name, "场景加载");
    ASSERT_TRUE(Pump([] { return Cached("LoadSceneAsync.gif"); }));
    EXPECT_EQ(Fake().CountFor(url), 2u);

    // A handle rather than a pointer, because it can still be asked whether the player is alive
    // after the player has been destroyed.
    const Engine::Handle<Engine::GifPlayer> shown = loader->Player();
    ctr->LoadScenePanelSet(false);
    // The player is released with the frame, not at the moment the panel is hidden.
    Step();
    EXPECT_FALSE(shown.Alive());

    // Shown again: the animation comes from the file this time.
    ctr->LoadScenePanelSet(true);
    // The old player is gone, so an animation on the loader now belongs to a new one.
    ASSERT_TRUE(Pump([&] { return HasAnimation(loader) && Shown("Shell/Package/LoadSceneAsync/SceneGif"); }));
    EXPECT_EQ(loader->Player()->Animation()->Frames.size(), 3u);
    // Still the two requests from the first showing: the second one was served from the disk.
    EXPECT_EQ(Fake().CountFor(url), 2u);
}

}  // namespace
