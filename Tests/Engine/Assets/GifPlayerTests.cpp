/*
 * Plays animations through a GifPlayer beside an Image and checks which frame is up by reading the
 * red value of the sprite's first pixel. Flat builds ready-made animations in memory, while two
 * tests write real GIF bytes with GifFixtures and take them through GifDecoder. A step is 20 ms of
 * game time, so a 100 ms frame lasts five steps at speed 1, and the step counts in the tests
 * follow from that.
 */
#include "Engine/Assets/GifDecoder.h"
#include "Engine/Assets/GifPlayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Engine/Assets/GifFixtures.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// Frames of one flat colour each, so the image's sprite tells which frame is up: frame i has red = 10 * (i + 1).
std::shared_ptr<GifAnimation> Flat(int frames, int delayMs = 100, int loopCount = 0) {
    auto anim = std::make_shared<GifAnimation>();
    anim->Name = "flat";
    anim->Width = 2;
    anim->Height = 2;
    anim->LoopCount = loopCount;
    for (int i = 0; i < frames; ++i) {
        GifAnimation::Frame f;
        f.DelayMs = delayMs;
        // Four pixels fill the 2 x 2 canvas. Red has to fit a byte, so this works for up to 25
        // frames (red 250).
        for (int p = 0; p < 4; ++p) f.Rgba.insert(f.Rgba.end(), {static_cast<uint8_t>(10 * (i + 1)), 0, 0, 255});
        anim->Frames.push_back(std::move(f));
    }
    return anim;
}

// Gives each test a fresh object carrying an Image and a GifPlayer. The player is never handed the
// image, so it has to find it on its own object.
class GifPlayerTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::CreateWith<RectTransform>("Gif");
        _image = go->AddComponent<Image>();
        _player = go->AddComponent<GifPlayer>();
    }

    // The frame on the image, read back from its sprite's pixels (-1 without a sprite).
    int Shown() const {
        // Undoes the colour coding of Flat: red 30 gives 30 / 10 - 1 = 2. Both the sprite and its
        // texture are tested before a pixel is read.
        const auto& sprite = _image->Sprite();
        if (!sprite || !sprite->Texture()) return -1;
        return sprite->Texture()->GetPixel32(0, 0).r / 10 - 1;
    }

    Image* _image = nullptr;
    GifPlayer* _player = nullptr;
};

TEST_F(GifPlayerTest, FramesFollowGameTimeTimesSpeed) {
    // 20 ms frames; each GIF frame lasts 100 ms of its own time, so after n steps the frame on show is
    // floor(n * 20 * speed / 100), wrapping after three.
    for (int speedPercent : {100, 50, 200, 30}) {
        const float speed = static_cast<float>(speedPercent) / 100.0f;
        // Each speed starts with a new Play on the same player, which must put frame 0 up at once,
        // before any step has run.
        _player->Play(Flat(3), speed);
        EXPECT_EQ(Shown(), 0) << speed;
        for (int n = 1; n <= 80; ++n) {
            Step();
            // Whole-number arithmetic keeps float rounding out of the expected value. At 30
            // percent, step 16 is 96 ms of GIF time (frame 0) and step 17 is 102 ms (frame 1).
            const int expected = (n * 20 * speedPercent / 100 / 100) % 3;
            ASSERT_EQ(Shown(), expected) << "speed " << speed << " after " << n << " steps";
        }
    }
}

TEST_F(GifPlayerTest, SpeedSetBeforePlayIsKeptAndTimeScaleStopsIt) {
    _player->SetSpeed(0.5f);
    // Play without a speed argument must keep the 0.5 set before it. Nine steps are then 90 ms of
    // GIF time, and the tenth reaches 100 ms.
    _player->Play(Flat(2));
    RunFrames(9);
    EXPECT_EQ(Shown(), 0);
    Step();
    EXPECT_EQ(Shown(), 1);
    Time::SetTimeScale(0.0f);
    RunFrames(50);
    EXPECT_EQ(Shown(), 1);
    // The scale is set by a static call and not on the player, so it is put back before the test
    // ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(GifPlayerTest, PauseHoldsResumeContinuesStopRewinds) {
    _player->Play(Flat(3));
    RunFrames(5);
    EXPECT_EQ(Shown(), 1);
    _player->Pause();
    EXPECT_FALSE(_player->IsPlaying());
    // Forty steps are eight frame changes, which would lead from frame 1 to frame 0 if the pause
    // did not hold.
    RunFrames(40);
    EXPECT_EQ(Shown(), 1);
    _player->Resume();
    RunFrames(5);
    EXPECT_EQ(Shown(), 2);
    _player->Stop();
    EXPECT_EQ(Shown(), 0);
    // If it were still playing, 20 steps would move it four frames on, to frame 1.
    RunFrames(20);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(GifPlayerTest, FramesAreMadeOnceAndReusedOnLaterLoops) {
    _player->Play(Flat(4));
    // Play makes the first frame only; the others are made when their turn comes.
    EXPECT_EQ(_player->LoadedFrameCount(), 1);
    std::vector<std::shared_ptr<Sprite>> firstLoop;
    for (int frame = 0; frame < 4; ++frame) {
        // Keeps the sprite of the frame now on show, then moves on by one frame. After the fourth
        // round the animation is back at frame 0, ready for the second loop.
        firstLoop.push_back(_image->Sprite());
        RunFrames(5);
    }
    EXPECT_EQ(_player->LoadedFrameCount(), 4);
    for (int frame = 0; frame < 4; ++frame) {
        // Compares pointers, not pixels: a frame made anew with the same colour would fail.
        EXPECT_EQ(_image->Sprite(), firstLoop[static_cast<size_t>(frame)]) << frame;
        RunFrames(5);
    }
    EXPECT_EQ(_player->LoadedFrameCount(), 4);
}

TEST_F(GifPlayerTest, FreeReleasesEveryFrameTexture) {
    _player->Play(Flat(3));
    // Fifteen steps are one full loop, so all three frames have been made before the textures are
    // collected.
    RunFrames(15);
    // Weak pointers, so that the test itself keeps no texture alive and expiry shows that neither
    // the player nor the image holds one.
    std::vector<std::weak_ptr<Texture2D>> textures;
    for (int i = 0; i < 3; ++i) {
        textures.push_back(_image->Sprite()->Texture());
        RunFrames(5);
    }
    _player->Free();
    EXPECT_FALSE(_image->Sprite());
    EXPECT_FALSE(_player->Animation());
    for (const auto& t : textures) EXPECT_TRUE(t.expired());
    RunFrames(10);  // nothing to play any more
    EXPECT_EQ(Shown(), -1);
}

TEST_F(GifPlayerTest, FreeOnDisableLetsGoOnlyWhenAsked) {
    for (bool freeOnDisable : {false, true}) {
        _player->FreeOnDisable = freeOnDisable;
        auto anim = Flat(3);
        _player->Play(anim);
        RunFrames(5);
        // Five steps in, this is the texture of frame 1. It is held weakly, so it expires as soon
        // as the player lets go.
        std::weak_ptr<Texture2D> shown = _image->Sprite()->Texture();
        _player->GetGameObject()->SetActive(false);
        Step();
        EXPECT_EQ(shown.expired(), freeOnDisable) << freeOnDisable;
        EXPECT_EQ(_player->Animation() == nullptr, freeOnDisable) << freeOnDisable;
        _player->GetGameObject()->SetActive(true);
        Step();
        if (!freeOnDisable) {
            // The player goes on from the frame it was disabled on and does not start over.
            EXPECT_EQ(Shown(), 1);
        }
        // Empties the player so that the second round begins without anything from the first.
        _player->Free();
    }
}

TEST_F(GifPlayerTest, FileLoopCountWhenAsked) {
    struct Case {
        int loopCount;
        int plays;  // whole passes before it stops on the last frame; 0 = for ever
    } cases[] = {{GifAnimation::kPlayOnce, 1}, {1, 2}, {3, 4}, {0, 0}};
    // A loop count of n means n repeats after the first pass, hence n + 1 plays; 0 never ends.
    for (const Case& c : cases) {
        _player->HonourLoopCount = true;
        _player->Play(Flat(2, 100, c.loopCount));
        // One pass is two frames of five steps, so ten steps. Count 3 gives four passes: still
        // playing after 39 steps, stopped by the 40th. The endless case is checked at the same
        // point of its sixth pass.
        RunFrames(10 * (c.plays == 0 ? 6 : c.plays) - 1);
        EXPECT_TRUE(_player->IsPlaying()) << c.loopCount;
        Step();
        EXPECT_EQ(_player->IsPlaying(), c.plays == 0) << c.loopCount;
        RunFrames(30);
        if (c.plays != 0) {
            EXPECT_EQ(Shown(), 1) << c.loopCount;  // held on the last frame
        }
    }
    // Without the flag even a play-once file loops.
    _player->HonourLoopCount = false;
    _player->Play(Flat(2, 100, GifAnimation::kPlayOnce));
    // Five whole passes, far beyond the single one the file asks for.
    RunFrames(50);
    EXPECT_TRUE(_player->IsPlaying());
}

TEST_F(GifPlayerTest, DecodedGifPlaysAtItsOwnDelays) {
    GifFixtures::GifSpec spec;
    spec.Width = 2;
    spec.Height = 2;
    // Red values 10 and 20 follow the coding of Flat, so Shown works on decoded frames too.
    spec.GlobalPalette = {{10, 0, 0}, {20, 0, 0}};
    spec.Frames = {GifFixtures::Fill(0, 0, 2, 2, 0), GifFixtures::Fill(0, 0, 2, 2, 1)};
    spec.Frames[0].DelayCs = 4;  // 40 ms: two steps
    spec.Frames[1].DelayCs = 0;  // 100 ms: five steps
    std::string error;
    auto anim = GifDecoder::Decode(GifFixtures::WriteGif(spec).Bytes, "decoded", &error);
    ASSERT_TRUE(anim) << error;
    _player->Play(anim, 1.0f);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.push_back(Shown());
    }
    // Frame 0 ends at 40 ms, so step 2 already shows frame 1. That one lasts until 140 ms, which
    // is step 7, where the loop begins again.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(GifPlayerTest, AnOpenedGifPlaysThroughTwoTexturesInTurnAndACloneComposesItsOwn) {
    GifFixtures::GifSpec spec;
    spec.Width = 2;
    spec.Height = 2;
    spec.GlobalPalette = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    spec.Frames = {GifFixtures::Fill(0, 0, 2, 2, 0), GifFixtures::Fill(0, 0, 2, 2, 1),
                   GifFixtures::Fill(0, 0, 2, 2, 2)};
    std::string error;
    // Unlike the result of Decode, an opened animation does not get a sprite per frame: the player
    // draws its three frames into two textures by turns.
    auto anim = GifDecoder::Open(GifFixtures::WriteGif(spec).Bytes, "opened", &error);
    ASSERT_TRUE(anim) << error;
    _player->Play(anim);
    std::vector<int> seen;
    std::set<const Texture2D*> textures;
    for (int n = 1; n <= 32; ++n) {
        Step();
        seen.push_back(Shown());
        // Raw addresses serve for identity only and keep nothing alive.
        textures.insert(_image->Sprite()->Texture().get());
        // 100 ms frames, 20 ms steps, three frames round.
        ASSERT_EQ(seen.back(), (n * 20 / 100) % 3) << n;
    }
    EXPECT_EQ(textures.size(), 2u);
    EXPECT_EQ(_player->LoadedFrameCount(), 2);
    EXPECT_EQ(_image->Sprite(), _player->CurrentSprite());

    GameObject* copy = Instantiate(*_player->GetGameObject());
    auto* copyImage = copy->GetComponent<Image>();
    auto* copyPlayer = copy->GetComponent<GifPlayer>();
    ASSERT_TRUE(copyPlayer);
    ASSERT_TRUE(copyImage->Sprite());
    EXPECT_NE(copyImage->Sprite()->Texture(), _image->Sprite()->Texture());
    // Red 10 is frame 0, so the clone has composed its own first frame.
    EXPECT_EQ(copyImage->Sprite()->Texture()->GetPixel32(0, 0).r, 10);
    EXPECT_EQ(Shown(), 0);  // 32 steps in: frame 6 of the loop, the first again, untouched by the copy

    std::vector<std::weak_ptr<Texture2D>> shown = {_image->Sprite()->Texture()};
    // One frame further on, the other texture of the pair is up.
    RunFrames(5);
    shown.push_back(_image->Sprite()->Texture());
    // Locking shows that both textures are alive together; two expired pointers would both be null
    // and therefore equal.
    EXPECT_NE(shown[0].lock(), shown[1].lock());
    _player->Free();
    EXPECT_FALSE(_image->Sprite());
    for (const auto& t : shown) EXPECT_TRUE(t.expired());
}

TEST_F(GifPlayerTest, ACloneStartsOverOnItsOwnImage) {
    _player->Play(Flat(3));
    RunFrames(5);
    GameObject* copy = Instantiate(*_player->GetGameObject());
    auto* copyImage = copy->GetComponent<Image>();
    auto* copyPlayer = copy->GetComponent<GifPlayer>();
    ASSERT_TRUE(copyPlayer);
    // The clone's image must show the clone's own sprite. The original is on frame 1 by now, while
    // the copy begins at 0.
    EXPECT_EQ(copyImage->Sprite(), copyPlayer->CurrentSprite());
    EXPECT_EQ(copyPlayer->CurrentFrame(), 0);
    RunFrames(5);
    // Five steps move both players by one frame, so the original stays one ahead.
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(copyPlayer->CurrentFrame(), 1);
    EXPECT_EQ(copyImage->Sprite(), copyPlayer->CurrentSprite());
}

TEST_F(GifPlayerTest, WithoutAnImageItStillRunsAndSaysSo) {
    GameObject* bare = GameObject::Create("Bare");
    auto* player = bare->AddComponent<GifPlayer>();
    player->Play(Flat(2));
    RunFrames(5);
    EXPECT_EQ(player->CurrentFrame(), 1);
    EXPECT_TRUE(player->CurrentSprite());
    // Exactly one message after Play and five steps: the warning is not repeated for each frame.
    EXPECT_EQ(LogCount("no Image to show the frames on"), 1u);
}

}  // namespace
