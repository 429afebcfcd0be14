/*
 * Checks the video player from opening to teardown, its URL parsing, and the decoder on its own,
 * with small clips written once and shared. SetUp builds a new object with an image and a player
 * whose events raise counters; a test then drives the main loop and reads the counters, the
 * player's clock and pixels of the texture. Files are opened on a worker and the outcome is
 * reported from the main loop, so a test has to step before it can see an event. A step moves a
 * playing video by 0.02 s, which lets the tests compute the frame they expect.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Video/VideoDecoder.h"
#include "Engine/Video/VideoPlayer.h"
#include "Tests/Engine/Video/VideoFixtures.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

// Every clip the suite plays, written once: 30 frames at 15 fps (2 s), 64 x 48.
class Clips {
public:
    // The clips are written on the first call and shared by all later ones, so a test must not
    // change them; one that needs another file name makes a copy.
    static Clips& Get() {
        static Clips clips;
        return clips;
    }
    fs::path Plain() const { return _dir.Path() / "plain.mp4"; }
    fs::path WithSound() const { return _dir.Path() / "sound.mp4"; }
    fs::path CutIndexAtEnd() const { return _dir.Path() / "cut-index-at-end.mp4"; }
    fs::path CutIndexAtFront() const { return _dir.Path() / "cut-index-at-front.mp4"; }
    fs::path Garbage() const { return _dir.Path() / "garbage.mp4"; }
    fs::path Empty() const { return _dir.Path() / "empty.mp4"; }
    fs::path Gif() const { return _dir.Path() / "picture.mp4"; }
    // Empty when all clips were written. A constructor cannot use gtest's fatal assertions, so the
    // reason is kept here and SetUp asserts on it.
    const std::string& Problem() const { return _problem; }

private:
    Clips() {
        VideoFixtures::Spec spec;
        std::string error;
        bool ok = VideoFixtures::Write(Plain(), spec, &error);
        VideoFixtures::Spec sound = spec;
        sound.AudioRate = 44100;
        // The && skips the remaining writes after a failure, so error still holds the reason of
        // the one that failed.
        ok = ok && VideoFixtures::Write(WithSound(), sound, &error);
        VideoFixtures::Spec atEnd = spec;
        atEnd.FastStart = false;
        ok = ok && VideoFixtures::Write(CutIndexAtEnd(), atEnd, &error);
        ok = ok && VideoFixtures::Write(CutIndexAtFront(), spec, &error);
        if (!ok) {
            _problem = error;
            return;
        }
        // Cut only after all writes succeeded, as file_size throws on a missing file. Half of the
        // file with its index at the end has lost the index and cannot be opened; the other half
        // keeps it and fails only when the frames run out.
        VideoFixtures::Truncate(CutIndexAtEnd(), 0.5);
        VideoFixtures::Truncate(CutIndexAtFront(), 0.5);
        std::ofstream(Garbage(), std::ios::binary) << std::string(4096, '\x5a');
        // Opening the stream is what creates the file; nothing is written, so it stays at zero
        // bytes.
        std::ofstream(Empty(), std::ios::binary).flush();
        std::ofstream(Gif(), std::ios::binary) << "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    }
    Lumora::Testing::TempDir _dir;
    std::string _problem;
};

class VideoPlayerTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(Clips::Get().Problem(), "");
        _object = GameObject::CreateWith<RectTransform>("Video");
        _image = _object->AddComponent<RawImage>();
        _player = _object->AddComponent<VideoPlayer>();
        // A step then waits for the frame that belongs to its time, which makes the picture after
        // each step predictable. AppModeShowsFramesAsTheyAreReady turns this off.
        _player->WaitForFrames = true;
        _player->Prepared.Add([this](VideoPlayer&) { ++_prepared; });
        _player->Started.Add([this](VideoPlayer&) { ++_started; });
        _player->LoopPointReached.Add([this](VideoPlayer&) { ++_ends; });
        _player->ErrorReceived.Add([this](VideoPlayer&, const std::string& m) { _errors.push_back(m); });
    }

    // True only when the player prepared without running out of time or into an error. The
    // counters are not reset here: a test that opens twice must set _prepared to 0 in between, or
    // the second call returns before the file is open.
    bool Open(const fs::path& path) {
        _player->SetUrl(path.string());
        _player->Prepare();
        return StepUntil([this] { return _prepared > 0 || !_errors.empty(); }) && _prepared > 0;
    }

    // The frame index the texture shows (from the grey lower half), -1 for none of the pattern's frames.
    int ShownFrame() const {
        const auto& t = _player->TargetTexture();
        if (!t) return -1;
        // Row 2 counts from the bottom, well inside the grey half and away from the blurred edge
        // between the halves.
        const Color32 bottom = t->GetPixel32(t->Width() / 2, 2);
        return VideoFixtures::FrameOfGrey(bottom.g);
    }
    // The top rows carry the frame's colour: a flipped picture would show grey there.
    bool TopMatches(int frame) const {
        // Needs a texture, so call it after the player has prepared.
        const auto& t = _player->TargetTexture();
        const Color32 top = t->GetPixel32(t->Width() / 2, t->Height() - 3);
        const VideoFixtures::Rgb want = VideoFixtures::Colour(frame);
        // Any two of the six colours differ by 210 in some channel, so 24 forgives coding loss
        // without mixing them up. They repeat every six frames, so this complements ShownFrame and
        // does not replace it.
        return std::abs(top.r - want[0]) < 24 && std::abs(top.g - want[1]) < 24 && std::abs(top.b - want[2]) < 24;
    }
    // The small addend keeps a time that rounding left just under a frame's start from giving the
    // frame before: 0.2 s is frame 3 even if the product is 2.9999999. At 2.0 s the product is 30,
    // capped to the last frame, 29.
    static int FrameAt(double seconds) { return std::min(29, static_cast<int>(std::floor(seconds * 15.0 + 1e-4))); }

    GameObject* _object = nullptr;
    RawImage* _image = nullptr;
    VideoPlayer* _player = nullptr;
    int _prepared = 0;
    int _started = 0;
    int _ends = 0;
    std::vector<std::string> _errors;
};

TEST_F(VideoPlayerTest, PrepareOpensOnAWorkerAndShowsTheFirstFrame) {
    _player->SetUrl(Clips::Get().Plain().string());
    _player->Prepare();
    EXPECT_FALSE(_player->IsPrepared());  // nothing is reported from inside the call
    EXPECT_EQ(_prepared, 0);
    ASSERT_TRUE(StepUntil([this] { return _prepared > 0 || !_errors.empty(); }));
    ASSERT_EQ(_errors, std::vector<std::string>{});
    EXPECT_TRUE(_player->IsPrepared());
    EXPECT_FALSE(_player->IsPlaying());
    // The tolerance is a little more than one frame, 1 / 15 = 0.067 s.
    EXPECT_NEAR(_player->Length(), 2.0, 0.07);
    EXPECT_EQ(_player->Width(), 64);
    EXPECT_EQ(_player->Height(), 48);
    EXPECT_NEAR(_player->FrameRate(), 15.0, 1e-6);
    ASSERT_TRUE(_player->TargetTexture());
    EXPECT_EQ(_player->TargetTexture()->Width(), 64);
    EXPECT_EQ(_image->Texture(), _player->TargetTexture());
    EXPECT_EQ(ShownFrame(), 0);
    EXPECT_TRUE(TopMatches(0));
    // Preparing alone must not start the clock, so ten more steps leave the time at zero.
    RunFrames(10);
    EXPECT_EQ(_player->Time(), 0.0);
    EXPECT_EQ(_prepared, 1);
    EXPECT_EQ(_started, 0);
}

TEST_F(VideoPlayerTest, PlayShowsTheFrameForEachStepsTime) {
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    _player->Play();
    // 60 steps make 1.2 s, so the loop ends at frame 18, before the end of the clip. Frame 1 first
    // shows at step 4: 0.08 * 15 = 1.2, while step 3 gives 0.9.
    for (int n = 1; n <= 60; ++n) {
        Step();
        ASSERT_NEAR(_player->Time(), n * 0.02, 1e-9);
        const int expected = FrameAt(_player->Time());
        ASSERT_EQ(ShownFrame(), expected) << "after " << n << " steps";
        ASSERT_TRUE(TopMatches(expected)) << "after " << n << " steps";
    }
    EXPECT_EQ(_started, 1);
    EXPECT_TRUE(_player->IsPlaying());
}

TEST_F(VideoPlayerTest, PlayBeforePrepareStartsOncePrepared) {
    _player->SetUrl(Clips::Get().Plain().string());
    _player->Play();
    ASSERT_TRUE(StepUntil([this] { return _started > 0 || !_errors.empty(); }));
    EXPECT_EQ(_prepared, 1);
    EXPECT_TRUE(_player->IsPlaying());
    // The number of steps the open took depends on the worker, so the time is measured from here
    // and not from zero.
    const double t = _player->Time();
    RunFrames(10);
    EXPECT_NEAR(_player->Time(), t + 0.2, 1e-9);
}

TEST_F(VideoPlayerTest, PauseHoldsTimeAndPicture) {
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    _player->Play();
    RunFrames(10);
    _player->Pause();
    EXPECT_FALSE(_player->IsPlaying());
    const double time = _player->Time();
    const uint64_t revision = _player->TargetTexture()->Revision();
    const int frame = ShownFrame();
    RunFrames(30);
    EXPECT_EQ(_player->Time(), time);
    EXPECT_EQ(_player->TargetTexture()->Revision(), revision);
    EXPECT_EQ(ShownFrame(), frame);
    _player->Play();
    RunFrames(10);
    EXPECT_NEAR(_player->Time(), time + 0.2, 1e-9);
    EXPECT_EQ(ShownFrame(), FrameAt(time + 0.2));
    // Resuming from a pause raises Started again, unlike a loop, which does not.
    EXPECT_EQ(_started, 2);
}

TEST_F(VideoPlayerTest, SeekShowsTheFrameAtTheNewTime) {
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    // Paused: the picture still moves to the new place.
    _player->Seek(1.2);
    // The step fetches the picture but adds no time while paused: 1.2 * 15 is frame 18.
    Step();
    EXPECT_NEAR(_player->Time(), 1.2, 1e-9);
    EXPECT_EQ(ShownFrame(), 18);
    EXPECT_TRUE(TopMatches(18));
    // Backwards while playing.
    _player->Play();
    RunFrames(3);
    _player->Seek(0.4);
    Step();
    // Playing, the step adds its 0.02 s to the 0.4 sought, and 0.42 * 15 = 6.3 gives frame 6.
    EXPECT_NEAR(_player->Time(), 0.42, 1e-9);
    EXPECT_EQ(ShownFrame(), FrameAt(0.42));
    // Past the end: clamped to the length.
    _player->Seek(99.0);
    // Read without a step, so the clamp must happen inside Seek itself.
    EXPECT_NEAR(_player->Time(), _player->Length(), 1e-9);
    _player->Seek(-5.0);
    EXPECT_EQ(_player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, SeekBeforePrepareSetsWherePlaybackBegins) {
    _player->SetUrl(Clips::Get().Plain().string());
    _player->Seek(1.0);
    _player->Prepare();
    ASSERT_TRUE(StepUntil([this] { return _prepared > 0 || !_errors.empty(); }));
    // The seek made before the file was open is kept and applied by the open, so the first picture
    // is frame 15 and not frame 0.
    EXPECT_NEAR(_player->Time(), 1.0, 1e-9);
    EXPECT_EQ(ShownFrame(), 15);
}

TEST_F(VideoPlayerTest, TheEndIsReachedOnceAndPlayStartsOver) {
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    _player->Play();
    ASSERT_TRUE(StepUntil([this] { return _ends > 0 || !_errors.empty(); }));
    EXPECT_EQ(_errors, std::vector<std::string>{});
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_NEAR(_player->Time(), _player->Length(), 1e-9);
    EXPECT_EQ(ShownFrame(), 29);
    // The player now rests at its end; further steps must not report the end again.
    RunFrames(20);
    EXPECT_EQ(_ends, 1);
    _player->Play();
    RunFrames(5);
    EXPECT_TRUE(_player->IsPlaying());
    // Play at the end starts from zero: five steps make 0.1 s, which is frame 1.
    EXPECT_NEAR(_player->Time(), 0.1, 1e-9);
    EXPECT_EQ(ShownFrame(), FrameAt(0.1));
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtTheLoopPoint) {
    _player->Looping = true;
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    _player->Play();
    // Two ends show that the player goes round again after the first loop and reports each one.
    ASSERT_TRUE(StepUntil([this] { return _ends >= 2 || !_errors.empty(); }));
    EXPECT_EQ(_errors, std::vector<std::string>{});
    EXPECT_TRUE(_player->IsPlaying());
    // The wait stops at the loop, so the time has only just begun again from the start.
    EXPECT_LT(_player->Time(), 0.05);
    RunFrames(10);
    EXPECT_EQ(ShownFrame(), FrameAt(_player->Time()));
    EXPECT_EQ(_started, 1);
}

TEST_F(VideoPlayerTest, BadFilesGiveAnErrorEvent) {
    struct Case {
        const char* name;
        fs::path path;
        const char* message;
    } cases[] = {
        {"missing", fs::path(Data().Path() / "nothing-here.mp4"), "no video file"},
        {"empty", Clips::Get().Empty(), "cannot open the video"},
        {"garbage", Clips::Get().Garbage(), "cannot open the video"},
        {"a GIF named .mp4", Clips::Get().Gif(), "cannot open the video"},
        {"truncated, index at the end", Clips::Get().CutIndexAtEnd(), "cannot open the video"},
    };
    for (const Case& c : cases) {
        _errors.clear();
        _prepared = 0;
        _player->SetUrl(c.path.string());
        _player->Prepare();
        ASSERT_TRUE(StepUntil([this] { return !_errors.empty() || _prepared > 0; })) << c.name;
        EXPECT_EQ(_prepared, 0) << c.name;
        // Exactly one error per file: a second report for the same failure would fail here.
        ASSERT_EQ(_errors.size(), 1u) << c.name;
        EXPECT_NE(_errors[0].find(c.message), std::string::npos) << c.name << ": " << _errors[0];
        EXPECT_FALSE(_player->IsPrepared()) << c.name;
        // Close the player so that nothing of this case reaches the next one.
        _player->SetUrl("");
    }
}

TEST_F(VideoPlayerTest, TruncatedFileWithItsIndexAtTheFrontFailsWhilePlaying) {
    // The open must succeed, since the index and the first frame lie in the half that was kept.
    ASSERT_TRUE(Open(Clips::Get().CutIndexAtFront()));
    EXPECT_NEAR(_player->Length(), 2.0, 0.07);  // the index still promises the whole clip
    _player->Play();
    ASSERT_TRUE(StepUntil([this] { return !_errors.empty() || _ends > 0; }));
    EXPECT_EQ(_ends, 0);
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("truncated"), std::string::npos) << _errors[0];
    // An error during playback closes the player as well, so it is no longer prepared.
    EXPECT_FALSE(_player->IsPrepared());
    EXPECT_FALSE(_player->IsPlaying());
}

TEST_F(VideoPlayerTest, OnlyLocalFilesAreOpened) {
    const std::string plain = Clips::Get().Plain().string();
    // Besides plain web addresses the list has an upper-case scheme, prefixes without slashes such
    // as concat: and pipe:, which a search for "://" would miss, and a file URL that names another
    // host.
    const char* refused[] = {
        "http://127.0.0.1/video.mp4",
        "https://example.com/video.mp4",
        "HTTPS://example.com/video.mp4",
        "rtmp://example.com/live",
        "data:video/mp4;base64,AAAA",
        "concat:/tmp/a.mp4|/tmp/b.mp4",
        "pipe:0",
        "file://example.com/tmp/video.mp4",
    };
    for (const char* url : refused) {
        _errors.clear();
        _player->SetUrl(url);
        _player->Prepare();
        EXPECT_TRUE(_errors.empty()) << url;  // reported on the main loop, not from inside Prepare
        // One step must be enough, with no wait for a worker as in the other error tests.
        Step();
        ASSERT_EQ(_errors.size(), 1u) << url;
        EXPECT_NE(_errors[0].find("refused"), std::string::npos) << url << ": " << _errors[0];
        EXPECT_FALSE(_player->IsPrepared()) << url;
    }
    // More steps, in case an open was started after all and would report late.
    RunFrames(5);
    EXPECT_EQ(_prepared, 0);
}

TEST_F(VideoPlayerTest, FileUrlsAreDecoded) {
    const fs::path spaced = Data().Path() / "with space.mp4";
    // A copy under a name with a space, so that only a decoded %20 can find it.
    fs::copy_file(Clips::Get().Plain(), spaced);
    _player->SetUrl("file://" + (Data().Path() / "with%20space.mp4").string());
    _player->Prepare();
    ASSERT_TRUE(StepUntil([this] { return _prepared > 0 || !_errors.empty(); }));
    EXPECT_EQ(_errors, std::vector<std::string>{});
    EXPECT_EQ(_prepared, 1);
}

// Plain paths pass through unchanged. File URLs need the two slashes and an empty host or
// localhost; their query is dropped and escapes are decoded. Refused are broken escapes (%zz, %2),
// %00, which would end the path early as a C string, and anything else that starts like a scheme,
// even c:a.mp4.
TEST(VideoPlayerUrl, LocalPathOf) {
    struct Case {
        const char* url;
        bool ok;
        const char* path;
    } cases[] = {
        {"/data/cache/video/a.mp4", true, "/data/cache/video/a.mp4"},
        {"relative/a.mp4", true, "relative/a.mp4"},
        {"file:///data/a%20b.mp4", true, "/data/a b.mp4"},
        {"FILE:///data/a.mp4", true, "/data/a.mp4"},
        {"file://localhost/data/a.mp4", true, "/data/a.mp4"},
        {"file:///data/a.mp4?x=1", true, "/data/a.mp4"},
        {"", false, ""},
        {"file:/data/a.mp4", false, ""},
        {"file://", false, ""},
        {"file:///data/%zz.mp4", false, ""},
        {"file:///data/a%00.mp4", false, ""},
        {"file:///data/a%2", false, ""},
        {"http://host/a.mp4", false, ""},
        {"c:a.mp4", false, ""},
    };
    for (const Case& c : cases) {
        std::string path;
        std::string error;
        EXPECT_EQ(VideoPlayer::LocalPathOf(c.url, &path, &error), c.ok) << c.url << " " << error;
        if (c.ok) {
            EXPECT_EQ(path, c.path) << c.url;
        } else {
            // A refusal has to come with a reason; the exact words are left open.
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

TEST_F(VideoPlayerTest, SoundTrackPlaysOnTheAudioSourceInStep) {
    auto* source = _object->AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so that any playing seen below was started by the
    // player.
    source->SetPlayOnAwake(false);
    ASSERT_TRUE(Open(Clips::Get().WithSound()));
    ASSERT_TRUE(_player->AudioTrack());
    EXPECT_EQ(source->Clip(), _player->AudioTrack());
    EXPECT_EQ(_player->AudioTrack()->Channels(), 1);
    EXPECT_EQ(_player->AudioTrack()->Frequency(), 44100);
    EXPECT_NEAR(_player->AudioTrack()->Length(), 2.0, 0.1);
    EXPECT_FALSE(source->IsPlaying());

    _player->Play();
    Step();
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(10);
    _player->Pause();
    EXPECT_TRUE(source->IsPaused());
    _player->Seek(1.5);
    // Seek moves the source at once, even while paused, so sound and picture resume from the same
    // place.
    EXPECT_NEAR(source->Time(), 1.5, 1e-3);
    _player->Play();
    EXPECT_TRUE(source->IsPlaying());
    _player->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop takes the clip off the source as well as ending the sound.
    EXPECT_FALSE(source->Clip());
    EXPECT_FALSE(_player->AudioTrack());
}

TEST_F(VideoPlayerTest, SoundIsDecodedOnlyWhenSomethingWillPlayIt) {
    ASSERT_TRUE(Open(Clips::Get().WithSound()));
    EXPECT_FALSE(_player->AudioTrack());  // no audio source on the object
    // The first half had no source at all; the second has one but turns PlayAudio off, so each
    // condition is tested by itself.
    _player->Stop();
    auto* source = _object->AddComponent<AudioSource>();
    _player->PlayAudio = false;
    // Without this, Open would see the count of the first open and return before the second was
    // done.
    _prepared = 0;
    ASSERT_TRUE(Open(Clips::Get().WithSound()));
    EXPECT_FALSE(_player->AudioTrack());
    EXPECT_FALSE(source->Clip());
}

TEST_F(VideoPlayerTest, DisablingStopsAndPlayOnAwakeStartsAgain) {
    _player->PlayOnAwake = true;
    _player->SetUrl(Clips::Get().Plain().string());
    // Nobody calls Play: with PlayOnAwake on, setting the URL is enough to open the file and start
    // it.
    ASSERT_TRUE(StepUntil([this] { return _started > 0 || !_errors.empty(); }));
    EXPECT_TRUE(_player->IsPlaying());
    _object->SetActive(false);
    // Disabling closes the file and does not just pause it, so time is back at zero.
    EXPECT_FALSE(_player->IsPrepared());
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_EQ(_player->Time(), 0.0);
    _object->SetActive(true);
    // Enabling opens the same URL afresh, which is why both Prepared and Started are raised a
    // second time.
    ASSERT_TRUE(StepUntil([this] { return _started > 1 || !_errors.empty(); }));
    EXPECT_EQ(_prepared, 2);
    EXPECT_TRUE(_player->IsPlaying());
}

TEST_F(VideoPlayerTest, AppModeShowsFramesAsTheyAreReady) {
    // Without waiting, a step shows the newest frame that is ready; once the worker has caught up it is the one
    // for the time.
    _player->WaitForFrames = false;
    ASSERT_TRUE(Open(Clips::Get().Plain()));
    _player->Play();
    ASSERT_TRUE(StepUntil([this] { return _player->FrameTime() >= 0.5 || !_errors.empty(); }));
    const int shown = ShownFrame();
    // The picture is checked against its own time, not the player's, because without waiting it
    // may lag behind.
    EXPECT_EQ(shown, FrameAt(_player->FrameTime()));
    EXPECT_LE(_player->FrameTime(), _player->Time());
}

TEST_F(VideoPlayerTest, DestroyingThePlayerJoinsItsWorker) {
    // Mid-open, mid-play with the frame queue full, and with a second player left for the runtime's teardown.
    _player->SetUrl(Clips::Get().Plain().string());
    _player->Prepare();
    // Destroyed right after Prepare, with no step in between, so the worker may still be opening
    // the file.
    DestroyImmediate(_object);

    GameObject* second = GameObject::Create("Second");
    auto* player = second->AddComponent<VideoPlayer>();
    int prepared = 0;
    // The callback holds a reference to the local count, which outlives this player because it is
    // destroyed further down.
    player->Prepared.Add([&](VideoPlayer&) { ++prepared; });
    player->SetUrl(Clips::Get().Plain().string());
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return prepared > 0; }));
    RunFrames(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the worker fill the queue and wait
    // After the destroy the raw pointer must not be used; the handle can still be asked whether
    // the object lives.
    const Handle<GameObject> gone = second->GetHandle();
    Destroy(second);
    // Destroy takes effect by the next step, unlike DestroyImmediate above.
    Step();
    EXPECT_FALSE(gone.Alive());

    GameObject* third = GameObject::Create("Third");
    auto* left = third->AddComponent<VideoPlayer>();
    left->SetUrl(Clips::Get().Plain().string());
    left->Play();
    // The third player stays alive on purpose, so the fixture's teardown has to end its worker; a
    // hang or crash there fails the test.
    Step();
}

TEST(VideoDecoder, DecodesEveryFrameInOrderAndStopsAtTheEnd) {
    Clips::Get();
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(Clips::Get().Plain().string(), &error)) << error;
    EXPECT_FALSE(decoder.Info().HasAudio);
    VideoFrame frame;
    int count = 0;
    // Starts below zero so that a first frame at time 0 passes the strictly rising check.
    int64_t last = -1;
    for (;;) {
        VideoDecoder::Result r = decoder.Next(frame, &error);
        if (r != VideoDecoder::Result::Frame) {
            EXPECT_EQ(r, VideoDecoder::Result::End) << error;
            break;
        }
        EXPECT_GT(frame.PtsUs, last);
        last = frame.PtsUs;
        // Fatal, because the next line indexes into this buffer.
        ASSERT_EQ(frame.Rgba.size(), 64u * 48u * 4u);
        // Column 32 of row 2, green channel: byte 4 * 160 + 1 = 641. Rows run bottom to top, so
        // this is the grey half, at the same place ShownFrame reads.
        EXPECT_EQ(VideoFixtures::FrameOfGrey(frame.Rgba[4 * (64 * 2 + 32) + 1]), count);
        ++count;
    }
    EXPECT_EQ(count, 30);
    // Asking again after the end must give End once more, not an error or a frame.
    EXPECT_EQ(decoder.Next(frame, &error), VideoDecoder::Result::End);
}

}  // namespace
