// A video played while its file is still being written (a download): the player starts on the first part,
// plays on as the rest arrives, and ends with an error naming a download that failed or stalled.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GrowingFile.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Video/VideoDecoder.h"
#include "Engine/Video/VideoPlayer.h"
#include "Tests/Engine/Video/VideoFixtures.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::GrowingFile;

// Each test plays a download it makes itself: SetUp encodes a clip and keeps its bytes in memory,
// Append feeds them into a part file and tells the GrowingFile how many came, and the player reads
// behind it. The player's events only raise counters or store messages, which the tests poll with
// StepUntil.
class GrowingVideoTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VideoFixtures::Spec spec;
        spec.Frames = 60;  // 4 s
        // At the default 15 frames a second this is 22050 / 15 = 1470 samples a frame with no
        // remainder, so sound and picture have the same length.
        spec.AudioRate = 22050;
        std::string error;
        ASSERT_TRUE(VideoFixtures::Write(_dir.Path() / "source.mp4", spec, &error)) << error;
        std::ifstream in(_dir.Path() / "source.mp4", std::ios::binary);
        _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        _object = Engine::GameObject::CreateWith<Engine::RectTransform>("Video");
        _object->AddComponent<Engine::RawImage>();
        _player = _object->AddComponent<Engine::VideoPlayer>();
        _player->Prepared.Add([this](Engine::VideoPlayer&) { ++_prepared; });
        _player->LoopPointReached.Add([this](Engine::VideoPlayer&) { ++_ends; });
        _player->ErrorReceived.Add([this](Engine::VideoPlayer&, const std::string& m) { _errors.push_back(m); });
    }
    void TearDown() override {
        // Join before closing: the thread writes through _file and uses this fixture, and
        // destroying a std::thread that is still joinable ends the process.
        if (_writer.joinable()) _writer.join();
        // Still open only when the test never finished its download; WriteRest closes the file
        // itself and leaves null here.
        if (_file) std::fclose(_file);
        EngineTest::TearDown();
    }

    // The download's temporary file gets its first `count` bytes (from `from`).
    void Append(GrowingFile& growing, size_t from, size_t count) {
        // A null _file marks a new download: the part file is created and Begin called on the
        // first append only. A GrowingFile that never gets an append has therefore never begun.
        if (!_file) {
            _file = std::fopen(Part().c_str(), "wb");
            growing.Begin(Part().string());
        }
        std::fwrite(_bytes.data() + from, 1, count, _file);
        // Flush before Wrote: bytes still in the stdio buffer are not in the file, and a reader
        // told of them would come up short.
        std::fflush(_file);
        growing.Wrote(static_cast<int64_t>(count));
    }
    // The first `bytes` of the file are in; the player is told to play and prepares from them.
    void PlayFirstPart(const std::shared_ptr<GrowingFile>& growing, size_t bytes) {
        // The bytes go in first, so the download has begun when the player opens it. The URL is
        // the final name, which does not exist yet.
        Append(*growing, 0, bytes);
        _player->SetUrl(Final().string(), growing);
        _player->Play();
        // Waiting for either event makes a failed open show its message at once instead of running
        // into the time limit. A fatal failure leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(StepUntil([&] { return _prepared > 0 || !_errors.empty(); }));
        ASSERT_TRUE(_errors.empty()) << _errors.front();
    }
    // Writes the rest of the file in pieces on a thread, then moves it onto its cache name as a download does.
    void WriteRest(const std::shared_ptr<GrowingFile>& growing, size_t from) {
        // The shared pointer is captured by value, so the GrowingFile lives as long as the thread
        // needs it. From here until the join _file belongs to the thread, and the test must not
        // touch it.
        _writer = std::thread([this, growing, from] {
            for (size_t at = from; at < _bytes.size(); at += 4096) {
                // The last piece may be short: with 10000 bytes left the pieces are 4096, 4096 and
                // 1808.
                Append(*growing, at, std::min<size_t>(4096, _bytes.size() - at));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // The order is close, rename, Finish: the final name must exist before Finish
            // announces it. Setting _file to null keeps TearDown from closing it a second time.
            std::fclose(std::exchange(_file, nullptr));
            fs::rename(Part(), Final());
            growing->Finish(Final().string());
        });
    }
    fs::path Part() const { return _dir.Path() / "help.mp4.part-1"; }
    fs::path Final() const { return _dir.Path() / "help.mp4"; }

    Lumora::Testing::TempDir _dir;
    std::vector<char> _bytes;
    Engine::GameObject* _object = nullptr;
    Engine::VideoPlayer* _player = nullptr;
    int _prepared = 0;
    int _ends = 0;
    std::vector<std::string> _errors;
    FILE* _file = nullptr;
    std::thread _writer;
};

TEST_F(GrowingVideoTest, PlaybackStartsOnTheFirstPartAndPlaysToTheEndAsTheRestArrives) {
    const auto growing = std::make_shared<GrowingFile>(5.0);
    // Multiply before dividing: in integers 3 / 10 alone would be 0.
    const size_t first = _bytes.size() * 3 / 10;
    ASSERT_NO_FATAL_FAILURE(PlayFirstPart(growing, first));
    EXPECT_FALSE(growing->Complete()) << "prepared from the first 30 % of the file";
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_GT(_player->Width(), 0);

    // The rest comes in pieces while it plays; the finished download is moved onto its cache name.
    _player->WaitForFrames = true;
    WriteRest(growing, first);
    ASSERT_TRUE(StepUntil([&] { return _ends > 0 || !_errors.empty(); }, 20.0));
    EXPECT_TRUE(_errors.empty()) << (_errors.empty() ? "" : _errors.front());
    EXPECT_EQ(_ends, 1);
    // Frame 57 of 0 to 59 starts at 57 / 15 = 3.8 s, so the picture must have come to the last
    // three frames.
    EXPECT_GE(_player->FrameTime(), 3.8);
}

TEST_F(GrowingVideoTest, AFailedStalledOrNeverBegunDownloadEndsWithAnErrorThatNamesIt) {
    // The two flags pick the way the download ends: fail calls Fail, and without it only the short
    // stall limit can end the wait. The error text is matched as a part of the player's message.
    struct Case {
        const char* name;
        double fraction;  // of the file written before the end
        bool begin;
        bool fail;
        const char* error;
    };
    const Case cases[] = {
        {"failed", 0.3, true, true, "the video's download failed: connection reset"},
        {"stalled", 0.3, true, false, "the video's download stalled"},
        {"failed before its header", 0.0, false, true, "the video's download failed: HTTP 404"},
        {"never begun", 0.0, false, false, "the video's download did not begin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _errors.clear();
        // With _file back at null, the next Append truncates the part file and calls Begin on this
        // case's own GrowingFile.
        if (_file) std::fclose(std::exchange(_file, nullptr));
        // A short stall limit, so the two cases without Fail end well inside the wait below.
        auto growing = std::make_shared<GrowingFile>(0.3);
        if (c.begin) Append(*growing, 0, static_cast<size_t>(_bytes.size() * c.fraction));
        // Fail comes before SetUrl, so the player meets a download that is already lost, even
        // where 30 % of the bytes did arrive.
        if (c.fail) growing->Fail(c.begin ? "connection reset" : "HTTP 404");
        _player->SetUrl(Final().string() + c.name, growing);
        _player->Play();
        ASSERT_TRUE(StepUntil([&] { return !_errors.empty(); }, 10.0));
        EXPECT_NE(_errors.front().find(c.error), std::string::npos) << _errors.front();
        EXPECT_FALSE(_player->IsPlaying());
    }
}

TEST_F(GrowingVideoTest, TheSoundTrackPlaysWhileTheVideoDownloadsAndEndsUpAsTheWholeFileDecodes) {
    // The source has to be there before the player prepares, since without one no sound track is
    // decoded.
    auto* source = _object->AddComponent<Engine::AudioSource>();
    const auto growing = std::make_shared<GrowingFile>(5.0);
    const size_t first = _bytes.size() * 3 / 10;
    ASSERT_NO_FATAL_FAILURE(PlayFirstPart(growing, first));
    const std::shared_ptr<Engine::AudioClip> clip = _player->AudioTrack();
    ASSERT_TRUE(clip) << "the sound is there before the download ends";
    EXPECT_EQ(source->Clip(), clip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(clip->Length(), 4.0, 0.1) << "the whole track's length, from the file's index";
    EXPECT_GT(clip->Ready(), 0);
    EXPECT_LT(clip->Ready(), clip->Samples()) << "only what has arrived is in";

    WriteRest(growing, first);
    // After the join the file has its final name and can be decoded whole for the comparison.
    _writer.join();
    Engine::DecodedAudio whole;
    std::string error;
    ASSERT_TRUE(Engine::VideoDecoder::DecodeAudioTrack(Final().string(), 1 << 24, whole, &error)) << error;
    ASSERT_TRUE(StepUntil([&] {
        // Ready and Samples count per channel while whole.samples counts single values, hence the
        // multiplication. The smaller total is the goal, as the decoded track and the length the
        // clip announces may differ a little.
        return clip->Ready() * clip->Channels() >=
               std::min<int64_t>(static_cast<int64_t>(whole.samples.size()), clip->Samples() * clip->Channels());
    }));
    ASSERT_EQ(clip->Channels(), whole.channels);
    ASSERT_EQ(clip->Frequency(), whole.frequency);
    const size_t n = static_cast<size_t>(clip->Ready() * clip->Channels());
    EXPECT_TRUE(
        std::equal(whole.samples.begin(), whole.samples.begin() + static_cast<std::ptrdiff_t>(n), clip->Data().begin()))
        << "the samples read as the file grew are those of the finished file";
    EXPECT_TRUE(_errors.empty());
}

TEST_F(GrowingVideoTest, ClosingThePlayerEndsItsWaitForTheDownloadAtOnce) {
    // The stall limit is far beyond the test's patience: only the close can end these waits.
    for (double fraction : {0.0, 0.3}) {
        SCOPED_TRACE(fraction);
        if (_file) std::fclose(std::exchange(_file, nullptr));
        // The count lives through both passes; left at 1, the wait for Prepared would return
        // before the second open had happened.
        _prepared = 0;
        auto growing = std::make_shared<GrowingFile>(600.0);
        // At 0.0 nothing is appended, so the player waits for a download that has not begun; at
        // 0.3 it waits in the middle of the file.
        if (fraction > 0) Append(*growing, 0, static_cast<size_t>(_bytes.size() * fraction));
        _player->SetUrl(Final().string() + std::to_string(fraction), growing);
        _player->Play();
        if (fraction > 0) {
            ASSERT_TRUE(StepUntil([&] { return _prepared > 0; }));
            // With waiting on, a step would block on a frame that never arrives.
            _player->WaitForFrames = false;
            RunFor(3.0);  // plays into the part that is not there
        } else {
            // No event tells that the worker has begun to wait here, so give it a moment to get
            // there.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const auto start = std::chrono::steady_clock::now();
        // An empty URL closes the player. The call is timed because it must break off the worker's
        // wait, not sit it out.
        _player->SetUrl(std::string());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0) << "the close waited for the download";
        EXPECT_TRUE(_errors.empty()) << "a closed player reports nothing";
    }
}

}  // namespace
