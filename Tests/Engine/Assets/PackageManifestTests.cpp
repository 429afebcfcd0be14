/*
 * Checks the package manifest and its signatures without disk or network. Sample builds a small
 * valid manifest; the tests send it through JSON and back, or spoil one field of a copy and expect
 * Parse to refuse it. Signatures are made over the JSON text and must fail once the text, the
 * signature or the key differs.
 */
#include "Engine/Assets/PackageManifest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Meets the rules that Parse enforces: the file name is the SHA-256 of its data plus the
// extension, and the scene lists only a file that the manifest holds.
PackageManifest Sample() {
    std::vector<uint8_t> data{1, 2, 3, 4};
    std::string hash = Sha256Hex(data);
    PackageManifest m;
    m.package = "FineRivozo";
    m.version = "2026.12.26-1";
    m.appVersion = "100";
    m.files.push_back({hash + ".lma", data.size(), hash});
    m.scenes.push_back({"HotUpdate/FineRivozo/BallEvasion.scene", {hash + ".lma"}});
    return m;
}

TEST(PackageManifestTest, RoundTripAndLookups) {
    PackageManifest m = Sample();
    std::string error;
    auto back = PackageManifest::Parse(m.ToJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->package, "FineRivozo");
    EXPECT_EQ(back->TotalBytes(), 4u);
    ASSERT_NE(back->FindScene("HotUpdate/FineRivozo/BallEvasion.scene"), nullptr);
    EXPECT_EQ(back->FindScene("nope"), nullptr);
    EXPECT_EQ(Sha256Hex(std::vector<uint8_t>{}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(PackageManifestTest, NamesAndVersionsThatCouldEscapeArePathsAreRefused) {
    struct Case {
        const char* version;
        bool ok;
    };
    for (auto c : std::vector<Case>{{"1.0.0", true},
                                    {"2026-12-26_a", true},
                                    {"..", false},
                                    {"a/b", false},
                                    {"", false},
                                    {"x\\y", false},
                                    {"v 1", false}}) {
        EXPECT_EQ(PackageManifest::IsValidVersion(c.version), c.ok) << c.version;
    }
    // 64 is the length of a SHA-256 in hex, so this is a well-formed name without real content
    // behind it.
    std::string h(64, 'a');
    EXPECT_TRUE(PackageManifest::IsValidFileName(h + ".lma"));
    EXPECT_FALSE(PackageManifest::IsValidFileName("../" + h + ".lma"));
    // The extension is case-sensitive.
    EXPECT_FALSE(PackageManifest::IsValidFileName(h + ".LMA"));
    EXPECT_FALSE(PackageManifest::IsValidFileName(std::string(64, 'G') + ".lma"));

    PackageManifest m = Sample();
    // Each copy has a single fault, so a refusal can be put down to that one.
    auto tampered = m;
    tampered.files[0].name = "../../etc/passwd";
    EXPECT_FALSE(PackageManifest::Parse(tampered.ToJson()));
    auto mismatch = m;
    // A well-formed hash in itself; the refusal comes from comparing it with the name.
    mismatch.files[0].sha256 = std::string(64, '0');  // name no longer its content hash
    EXPECT_FALSE(PackageManifest::Parse(mismatch.ToJson()));
    auto dangling = m;
    // The name has the right form, but no entry in files carries it.
    dangling.scenes[0].files.push_back(std::string(64, 'b') + ".lma");
    EXPECT_FALSE(PackageManifest::Parse(dangling.ToJson()));
    auto badVersion = m;
    badVersion.version = "../x";
    EXPECT_FALSE(PackageManifest::Parse(badVersion.ToJson()));
    EXPECT_FALSE(PackageManifest::Parse("{not json"));
    // Valid JSON with a number where a name belongs: a wrong type must end in a refusal, not an
    // exception.
    EXPECT_FALSE(PackageManifest::Parse(R"({"package":"P","version":"1","files":[{"name":1}],"scenes":[]})"));
}

TEST(PackageSignerTest, SignaturesVerifyOnlyForTheSameBytesAndKey) {
    auto kp = PackageSigner::Generate();
    auto other = PackageSigner::Generate();
    std::string text = Sample().ToJson();
    std::string sig = PackageSigner::Sign(text, kp.secretKeyHex);
    EXPECT_TRUE(PackageSigner::Verify(text, sig, kp.publicKeyHex));
    // A line break after the signature is tolerated, as a text file may end with one.
    EXPECT_TRUE(PackageSigner::Verify(text, sig + "\n", kp.publicKeyHex));
    EXPECT_FALSE(PackageSigner::Verify(text + " ", sig, kp.publicKeyHex));
    EXPECT_FALSE(PackageSigner::Verify(text, sig, other.publicKeyHex));
    // Text that is not hex, like the empty key below, gives false and does not throw.
    EXPECT_FALSE(PackageSigner::Verify(text, "zz", kp.publicKeyHex));
    EXPECT_FALSE(PackageSigner::Verify(text, sig, ""));
    // The public key can be derived from the secret one alone.
    EXPECT_EQ(PackageSigner::PublicKeyOf(kp.secretKeyHex), kp.publicKeyHex);
}

}  // namespace
