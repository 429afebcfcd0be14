/*
 * Builds small packages with PackageWriter in a temporary folder and checks what lands on disk.
 * The fixture supplies in-memory archives, a signing key pair and a sample writer with two scenes
 * that share one archive. Each test calls Write and reads the folder back, through the manifest
 * and its signature or as a byte-for-byte snapshot. Together they pin down the folder layout,
 * repeatable output with two versions side by side, and refusals that leave no version.txt.
 */
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Assets/PackageWriter.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Archive(const std::string& name, const std::string& text) {
    AssetArchiveWriter w;
    w.AddText(name, text);
    return w.Build();
}

std::string ReadText(const fs::path& path) {
    // Binary mode matters because hashes, sizes and signatures are checked on these exact bytes. A
    // file that cannot be opened reads as an empty string, so its absence shows up as a failed
    // comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // Directory order is unspecified; the map sorts by name, so two snapshots can be compared
    // directly.
    for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = ReadText(e.path());
    return out;
}

class PackageWriterTest : public ::testing::Test {
protected:
    PackageWriter Sample(const std::string& version = "3") const {
        PackageWriter w("Main", version, "2.1.0");
        w.AddScene("HotUpdate/Myopia/Ball.scene", {Ball, Shared});
        w.AddScene("HotUpdate/Myopia/Star.scene", {Star, Shared});
        return w;
    }

    const std::vector<uint8_t> Ball = Archive("title", "ball");
    // Same entry name as Ball but different text, so the two archives differ in bytes and get
    // separate data files.
    const std::vector<uint8_t> Star = Archive("title", "star");
    const std::vector<uint8_t> Shared = Archive("shared", "sprites");
    // GoogleTest builds a new fixture for each test, so the key pair is constant within a test but
    // not between tests.
    const PackageSigner::KeyPair Keys = PackageSigner::Generate();
    Lumora::Testing::TempDir Temp;
};

TEST_F(PackageWriterTest, WritesTheServerLayoutWithASignedManifest) {
    const fs::path out = Temp.Path() / "out";
    std::string error;
    ASSERT_TRUE(Sample().Write(out.string(), Keys.secretKeyHex, &error)) << error;

    EXPECT_EQ(ReadText(out / "version.txt"), "3\n");
    const std::string json = ReadText(out / "manifest_3.json");
    EXPECT_TRUE(PackageSigner::Verify(json, ReadText(out / "manifest_3.sig"), Keys.publicKeyHex));
    auto manifest = PackageManifest::Parse(json, &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->package, "Main");
    EXPECT_EQ(manifest->version, "3");
    EXPECT_EQ(manifest->appVersion, "2.1.0");

    // The shared archive is stored once; each data file is named by the hash of its bytes and has them.
    ASSERT_EQ(manifest->files.size(), 3u);
    // Three data files (Ball, Star, Shared) plus version.txt, manifest_3.json and manifest_3.sig.
    EXPECT_EQ(Snapshot(out).size(), 3u + 3u);
    for (const auto& f : manifest->files) {
        std::string bytes = ReadText(out / f.name);
        EXPECT_EQ(bytes.size(), f.size);
        EXPECT_EQ(Sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) + ".lmar", f.name);
    }
    const auto* star = manifest->FindScene("HotUpdate/Myopia/Star.scene");
    ASSERT_NE(star, nullptr);
    // The vector comparison also fixes the order: files are listed as they were passed to
    // AddScene.
    EXPECT_EQ(star->files, (std::vector<std::string>{Sha256Hex(Star) + ".lmar", Sha256Hex(Shared) + ".lmar"}));
}

TEST_F(PackageWriterTest, SameInputGivesTheSameBytesAndVersionsShareAFolder) {
    const fs::path a = Temp.Path() / "a", b = Temp.Path() / "b";
    ASSERT_TRUE(Sample().Write(a.string(), Keys.secretKeyHex));
    ASSERT_TRUE(Sample().Write(b.string(), Keys.secretKeyHex));
    // The snapshots include the .sig files, so signing has to be deterministic for a given key as
    // well.
    EXPECT_EQ(Snapshot(a), Snapshot(b));

    PackageWriter next("Main", "4", "2.1.0");
    next.AddScene("HotUpdate/Myopia/Ball.scene", {Ball, Shared});
    next.AddScene("HotUpdate/Myopia/Star.scene", {Archive("title", "star 2"), Shared});
    // Written into the folder that already holds version 3; folder b stays as the untouched
    // reference.
    ASSERT_TRUE(next.Write(a.string(), Keys.secretKeyHex));
    auto files = Snapshot(a);
    // Data files are Ball, Star, Shared and the new star archive; the other five are version.txt
    // and two manifest and signature pairs. Count before using operator[] below, which would
    // insert a missing name.
    EXPECT_EQ(files.size(), 4u + 5u) << "one new data file, both manifests with their signatures";
    EXPECT_EQ(files["version.txt"], "4\n");
    EXPECT_EQ(files["manifest_3.json"], Snapshot(b)["manifest_3.json"]);
}

TEST_F(PackageWriterTest, RefusesInputThatIsNotAPackage) {
    struct Case {
        const char* name;
        std::function<PackageWriter()> make;
        std::string secretKey;
    };
    // Each case spoils one thing and keeps the rest valid, so the refusal can be tied to it. The
    // version matters as a path because it becomes part of the manifest's file name.
    const std::vector<Case> cases = {
        {"bad version", [&] { return Sample("../x"); }, Keys.secretKeyHex},
        {"bad package name", [&] { return PackageWriter("a/b", "1", ""); }, Keys.secretKeyHex},
        {"scene twice",
         [&] {
             PackageWriter w = Sample();
             w.AddScene("HotUpdate/Myopia/Ball.scene", {});
             return w;
         },
         Keys.secretKeyHex},
        {"not an archive",
         [&] {
             PackageWriter w = Sample();
             // The scene name is new, so the refusal must come from the two bytes and not from a
             // duplicate.
             w.AddScene("HotUpdate/Myopia/Odd.scene", {{'n', 'o'}});
             return w;
         },
         Keys.secretKeyHex},
        {"bad key", [&] { return Sample(); }, "00ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = Temp.Path() / c.name;
        std::string error;
        EXPECT_FALSE(c.make().Write(out.string(), c.secretKey, &error));
        EXPECT_FALSE(error.empty());
        // Only version.txt is required to be absent; the test does not say whether the folder
        // itself may exist.
        EXPECT_FALSE(fs::exists(out / "version.txt"));
    }
}

}  // namespace
