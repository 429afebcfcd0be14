/*
 * Checks the text loader by the optional text its completion gives, the text it keeps in TxtData,
 * and its cache file. A text comes from the file named after the URL's last segment if there is
 * one, and otherwise from a request that writes that file. No text, whether from an empty URL, a
 * failed request or a load overtaken by a newer one, is told as nullopt.
 */
#include "Scripts/Config/PathStatic.h"
#include "Tests/Scripts/Loaders/LoaderTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Lumora::Testing::LoaderTest;
using P = PathStatic::PersistentDataPath;
using Result = std::optional<std::string>;

namespace {

using TextLoaderTest = LoaderTest;

TEST_F(TextLoaderTest, AnEmptyUrlToastsAndGivesNone) {
    EXPECT_EQ(Await(Text->TxtLoading("用户协议", "")), std::nullopt);
    EXPECT_TRUE(LogContains("文本检测\n用户协议下载地址为空！"));
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(TextLoaderTest, ADownloadWritesTheFileThatLaterLoadsReadWithoutARequest) {
    const std::string url = std::string(kCdn) + "/TextData/agreement.txt";
    Fake->Reply(url, 200, "用户协议全文");
    EXPECT_EQ(Await(Text->TxtLoading("用户协议", url)), Result("用户协议全文"));
    EXPECT_EQ(Text->TxtData(), "用户协议全文");
    EXPECT_EQ(ReadFile(P::TEXTFILE() + "/agreement.txt"), "用户协议全文");

    ChangeScene();
    auto again = Text->TxtLoading("用户协议", url);
    // Done before a frame has run: the new loader read the file inside the call, and the request
    // count stays at 1.
    ASSERT_TRUE(again.Done());
    EXPECT_EQ(again.Value(), Result("用户协议全文"));
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(TextLoaderTest, AFailedDownloadGivesNoneEvenAfterAnEarlierText) {
    const std::string good = std::string(kCdn) + "/TextData/agreement.txt";
    const std::string gone = std::string(kCdn) + "/TextData/privacy.txt";
    Fake->Reply(good, 200, "用户协议全文");
    Fake->Reply(gone, 500, "server error");
    EXPECT_EQ(Await(Text->TxtLoading("用户协议", good)), Result("用户协议全文"));
    // The loader still has the agreement from the load before. The result must speak for this load
    // alone, so neither that text nor the error body may come back.
    EXPECT_EQ(Await(Text->TxtLoading("隐私政策", gone)), std::nullopt);
    EXPECT_FALSE(Exists(P::TEXTFILE() + "/privacy.txt"));
    // Nothing is left behind, so the next load asks again.
    Fake->Reply(gone, 200, "隐私政策全文");
    EXPECT_EQ(Await(Text->TxtLoading("隐私政策", gone)), Result("隐私政策全文"));
}

TEST_F(TextLoaderTest, ALoadOvertakenByANewerOneGivesNone) {
    const std::string slow = std::string(kCdn) + "/TextData/old.txt";
    const std::string fast = std::string(kCdn) + "/TextData/new.txt";
    Fake->Reply(slow, 200, "旧文本");
    Fake->Reply(fast, 200, "新文本");
    // Only the slow request is held, so the newer load finishes first.
    Fake->SetHold(true);
    auto first = Text->TxtLoading("旧", slow);
    Fake->SetHold(false);
    EXPECT_EQ(Await(Text->TxtLoading("新", fast)), Result("新文本"));
    Fake->ReleaseHeld();
    // The older completion does end, but with no text, so its caller cannot show the wrong
    // document.
    EXPECT_EQ(Await(first), std::nullopt);
    // The late reply must not overwrite the kept text.
    EXPECT_EQ(Text->TxtData(), "新文本");
    // The overtaken download still fills its cache file.
    EXPECT_EQ(ReadFile(P::TEXTFILE() + "/old.txt"), "旧文本");
}

}  // namespace
