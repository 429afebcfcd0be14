/*
 * Checks that archives built by AssetArchiveWriter parse back to the same names, types and bytes,
 * that damaged ones give null with a reason, and that a composite source searches its archives in
 * the order they were added. The damaged cases patch bytes of one shared sample at fixed
 * positions, so they depend on its exact layout.
 */
#include "Engine/Assets/AssetArchive.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

std::shared_ptr<const std::vector<uint8_t>> Shared(std::vector<uint8_t> b) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(b));
}

// Four adds give three entries, since a repeated name replaces the earlier one. The malformed
// cases patch fixed offsets and need "ball.png" to stay the first entry.
std::vector<uint8_t> Sample() {
    AssetArchiveWriter w;
    w.Add("ball.png", AssetType::Image, {1, 2, 3});
    w.AddText("names", "甲,乙");
    w.Add("empty", AssetType::Bytes, {});
    w.Add("ball.png", AssetType::Image, {9, 9});  // replaces the first
    return w.Build();
}

TEST(AssetArchiveTest, RoundTripKeepsNamesTypesAndBytes) {
    std::string error;
    auto a = AssetArchive::Parse(Shared(Sample()), &error);
    ASSERT_TRUE(a) << error;
    ASSERT_EQ(a->Entries().size(), 3u);
    EXPECT_EQ(*a->Read("ball.png"), (std::vector<uint8_t>{9, 9}));
    auto names = a->Read("names");
    EXPECT_EQ(std::string(names->begin(), names->end()), "甲,乙");
    EXPECT_TRUE(a->Read("empty")->empty());
    EXPECT_EQ(a->TypeOf("names"), AssetType::Text);
    EXPECT_EQ(a->NamesOfType(AssetType::Image), std::vector<std::string>{"ball.png"});
    EXPECT_EQ(a->Read("missing"), nullptr);
    EXPECT_FALSE(a->Has("missing"));
}

TEST(AssetArchiveTest, MalformedArchivesAreRefused) {
    std::vector<uint8_t> good = Sample();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"wrong magic", {'X', 'M', 'A', 'R', 1, 0, 0, 0, 0, 0, 0, 0}});
    // The header takes 12 bytes, so 6 cut it in half; 20 below end inside the first entry's name.
    cases.push_back({"truncated header", {good.begin(), good.begin() + 6}});
    cases.push_back({"truncated index", {good.begin(), good.begin() + 20}});
    auto huge = good;
    // Little-endian 0x7fffffff, about 2.1 billion entries.
    huge[8] = 0xff;
    huge[9] = 0xff;
    huge[10] = 0xff;
    huge[11] = 0x7f;  // entry count far past the cap
    cases.push_back({"too many entries", huge});
    auto outside = good;
    // First entry: u16 name length at 12, name "ball.png" (8), type, then offset (u64) at 23.
    outside[23 + 7] = 0x10;  // offset beyond the file
    cases.push_back({"offset outside", outside});
    auto bigSize = good;
    bigSize[31] = 0xff;  // size low byte of the first entry: runs past the end
    bigSize[32] = 0xff;
    cases.push_back({"size outside", bigSize});
    auto badType = good;
    // The type byte follows the name: 12 + 2 + 8 = 22.
    badType[22] = 200;
    cases.push_back({"unknown type", badType});
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(AssetArchive::Parse(Shared(c.bytes), &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AssetArchiveTest, CompositeSourceReadsTheFirstArchiveThatHasTheName) {
    AssetArchiveWriter a, b;
    a.AddText("x", "from a");
    b.AddText("x", "from b");
    b.AddText("y", "only b");
    CompositeAssetSource c;
    // Added first, so its "x" hides the one in the second archive.
    c.Add(AssetArchive::Parse(Shared(a.Build())));
    c.Add(AssetArchive::Parse(Shared(b.Build())));
    auto x = c.Read("x");
    auto y = c.Read("y");
    EXPECT_EQ(std::string(x->begin(), x->end()), "from a");
    EXPECT_EQ(std::string(y->begin(), y->end()), "only b");
    EXPECT_FALSE(c.Has("z"));
}

}  // namespace
