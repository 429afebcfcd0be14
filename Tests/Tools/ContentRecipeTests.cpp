/*
 * Runs JSON recipes through ContentRecipe's parsers and checks both what is refused and what comes
 * out. A table of bad recipes feeds one parameterised test that looks for the file name and the
 * reason in the error text; the other tests parse good input and compare the fields, and two of
 * them also call the path checks directly. The helpers WithAsset and OnlyAsset supply the JSON
 * around an asset and the parsing, so that a test can spell out just the asset it is about. The
 * tests share no mutable state and can run in any order.
 */
#include "Engine/UI/Utf8.h"
#include "Tools/Content/ContentRecipe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Lumora::Content::ContentRecipe;

namespace {

// Puts the text between the brackets as it stands, without escaping, so a caller may pass several
// assets separated by commas, as the NameTwice case does. The frame names a scene because an asset
// without a target goes into one, and a recipe with no scenes would be refused for that reason
// instead of the one under test.
std::string WithAsset(const std::string& asset) {
    return R"({"scenes": ["Ball"], "assets": [)" + asset + "]}";
}

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest requires. The JSON is a std::string rather than a
// pointer because many cases are put together at run time and the text has to outlive the
// expression that built it.
struct BadRecipe {
    const char* label;
    std::string json;
    const char* message;  // part of the error
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

// The file name passed to Parse is expected back in the error, followed by a colon and a space.
// These are EXPECT checks, so one run shows a wrong name and a wrong reason together, each with
// the full error text.
TEST_P(RecipeErrors, NameTheFileTheAssetAndTheReason) {
    std::string error;
    EXPECT_FALSE(ContentRecipe::Parse(GetParam().json, "HotUpdate/Ball/Ball.content.json", &error));
    EXPECT_NE(error.find("HotUpdate/Ball/Ball.content.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// A piece of an object, without braces or a comma at either end: the text around it has to bring
// both. It already sets the type, width and height, so a case that needs another value for one of
// these writes its keys out instead.
const std::string kPicture = R"("type": "picture", "width": 8, "height": 8)";

// Bounds are tested on each side by itself: 540 x 2000 fails on height though 540 fits into 1080.
// Text length counts characters, not bytes: 一心一意啊 is 5 characters but 15 bytes in UTF-8.
// minLengths is matched to Difficulty by position, so with [2, 2, 5] the third entry fails at
// length 4 although "book" does have 4 letters. sameAs looks backwards only, which is why B before
// A is refused. The expected text is a substring, so a case can leave out the parts of the message
// it does not care about.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeErrors,
    ::testing::Values(
        BadRecipe{"NotJson", "{", "not valid JSON"}, BadRecipe{"NoScenes", R"({"assets": []})", "missing 'scenes'"},
        BadRecipe{"MisspeltKey",
                  WithAsset(R"({"name": "Bg", )" + kPicture +
                            R"(, "draw": [{"shape": "rect", "x": 0, "y": 0, "widht": 2, "height": 2}]})"),
                  "asset 'Bg': draw[0] (rect): unknown key 'widht'"},
        BadRecipe{"BadColour", WithAsset(R"({"name": "Bg", )" + kPicture + R"(, "background": "#12345"})"),
                  "asset 'Bg': 'background' must be a colour"},
        BadRecipe{"ZeroWidth", WithAsset(R"({"name": "Bg", "type": "picture", "width": 0, "height": 8})"),
                  "'width' must be between 1 and 4096"},
        BadRecipe{"LargerThanTheScreen",
                  WithAsset(R"({"name": "Bg", "type": "picture", "width": 1200, "height": 1920})"),
                  "asset 'Bg': 1200 x 1920 is larger than the 1080 x 1920 screen"},
        BadRecipe{"GifTallerThanTheScreen",
                  WithAsset(R"({"name": "Spin", "type": "gif", "width": 540, "height": 2000, "frames": 2})"),
                  "asset 'Spin': 540 x 2000 is larger than the 1080 x 1920 screen"},
        BadRecipe{"UnknownShape", WithAsset(R"({"name": "Bg", )" + kPicture + R"(, "draw": [{"shape": "hexagon"}]})"),
                  "'shape' must be one of"},
        BadRecipe{"TriangleOfFour",
                  WithAsset(R"({"name": "Bg", )" + kPicture +
                            R"(, "draw": [{"shape": "triangle", "points": [[0,0],[1,0],[1,1],[0,1]]}]})"),
                  "'points' must hold 3"},
        BadRecipe{"SpiralWithoutArms",
                  WithAsset(R"({"name": "Bg", )" + kPicture +
                            R"(, "draw": [{"shape": "spiral", "cx": 4, "cy": 4, "radius": 4, "arms": 0, "gap": 2,
                                          "width": 1}]})"),
                  "asset 'Bg': draw[0] (spiral): 'arms' must be between 1 and 12"},
        BadRecipe{"AnimatesUnknownShape",
                  WithAsset(R"({"name": "Spin", "type": "gif", "width": 8, "height": 8, "frames": 4,
                                "draw": [{"shape": "circle", "id": "pupil", "cx": 4, "cy": 4, "r": 2}],
                                "animate": [{"id": "pupl", "rotate": {"from": 0, "to": 90}}]})"),
                  "no shape with id 'pupl'"},
        BadRecipe{"ToneTooHigh", WithAsset(R"({"name": "Ding", "type": "sound",
                                "parts": [{"type": "tone", "frequency": 90000, "duration": 0.1}]})"),
                  "asset 'Ding': parts[0]: 'frequency' must be between 20 and 20000"},
        BadRecipe{"GifInBundle", WithAsset(R"({"name": "Spin", "type": "gif", "target": "bundle", "bundle": "Skins",
                                "width": 8, "height": 8, "frames": 1})"),
                  "an image bundle holds pictures only"},
        BadRecipe{"NameTwice", WithAsset(R"({"name": "Bg", )" + kPicture + R"(}, {"name": "Bg", )" + kPicture + "}"),
                  "asset 'Bg': the name is used twice"},
        BadRecipe{"SceneAssetWithoutScene",
                  R"({"scenes": [], "assets": [{"name": "Bg", "type": "picture", "width": 8, "height": 8}]})",
                  "goes into a scene but the file names no scene"},
        BadRecipe{"MediaExtension",
                  WithAsset(R"({"name": "Bg", "target": "media", "path": "Lumora/Texture/Bg.gif", )" + kPicture + "}"),
                  "must end in .png"},
        BadRecipe{"MediaInPackageTree",
                  WithAsset(R"({"name": "Bg", "target": "media", "path": "Lumora/Package/Android/100/Main/x.png", )" +
                            kPicture + "}"),
                  "lies in the package or bundle tree"},
        BadRecipe{"IncludeOutsideTheCheckout",
                  R"({"scenes": ["Ball"], "include": ["../Common/Heads.parts.json"], "assets": []})",
                  "'include' must hold relative paths of files ending in .parts.json"},
        BadRecipe{"IncludeOfARecipe",
                  R"({"scenes": ["Ball"], "include": ["HotUpdate/Ball.content.json"], "assets": []})",
                  "'include' must hold relative paths"},
        BadRecipe{"IncludeTwice",
                  R"({"scenes": ["Ball"], "include": ["Common/A.parts.json", "Common/A.parts.json"], "assets": []})",
                  "'Common/A.parts.json' is included twice"},
        BadRecipe{"SameAsALaterAsset",
                  WithAsset(R"({"name": "B", "type": "picture", "sameAs": "A"}, {"name": "A", )" + kPicture + "}"),
                  "asset 'B': 'sameAs' must name an asset written before it in this file"},
        BadRecipe{"SameAsAndItsOwnDrawing",
                  WithAsset(R"({"name": "A", )" + kPicture + R"(}, {"name": "B", "sameAs": "A", )" + kPicture + "}"),
                  "asset 'B': unknown key 'height'"},
        BadRecipe{"SameAsAnotherType",
                  WithAsset(R"({"name": "A", )" + kPicture + R"(}, {"name": "B", "type": "gif", "sameAs": "A"})"),
                  "asset 'B': 'sameAs' names an asset of another type"},
        BadRecipe{"TextTwoWays", WithAsset(R"({"name": "T", "type": "text", "text": "a", "lines": ["b"]})"),
                  "give the text as one of"},
        BadRecipe{"TableTextOfAnotherLength",
                  WithAsset(R"({"name": "TL_Item", "type": "text", "textTable": {"Skin": [{"name": "汉字",
                                "Difficulty": [{"name": "简单", "length": 4,
                                                "item": [{"name": "画龙点睛"}, {"name": "一心一意啊"}]}]}]}})"),
                  "asset 'TL_Item': textTable: Skin 0: Difficulty 0: item 1: '一心一意啊' has 5 characters, not 4"},
        BadRecipe{"TableTextsBelowTheShortest",
                  WithAsset(R"({"name": "TL_Item", "type": "text", "textTable": {"minLengths": [2, 2, 5], "Skin": [
                                {"name": "英语", "Difficulty": [{"name": "a", "length": 2, "item": [{"name": "go"}]},
                                  {"name": "b", "length": 2, "item": [{"name": "up"}]},
                                  {"name": "c", "length": 4, "item": [{"name": "book"}]}]}]}})"),
                  "Skin 0: Difficulty 2: 'length' is below 5"},
        BadRecipe{"TableLengthWithoutTexts",
                  WithAsset(R"({"name": "TL_Item", "type": "text", "textTable": {"Skin": [{"name": "算术",
                                "Difficulty": [{"name": "简单", "length": 5}]}]}})"),
                  "give 'length' and 'item' together, or neither"},
        BadRecipe{"PoolBeginsWithALetter",
                  WithAsset(R"({"name": "HanZi", "type": "text", "commonHanZi": {"begin": "玉a", "count": 10}})"),
                  "asset 'HanZi': 'a' is not a Chinese character"},
        BadRecipe{"PoolLargerThanTheCommonSet",
                  WithAsset(R"({"name": "HanZi", "type": "text", "commonHanZi": {"begin": "", "count": 5000}})"),
                  "'count' must be between 1 and 3755"},
        BadRecipe{
            "SameAsAnotherFileKind",
            WithAsset(R"({"name": "A", "type": "sound", "parts": [{"type": "tone", "frequency": 440, "duration": 0.1}]},
                               {"name": "B", "type": "sound", "target": "media", "path": "Lumora/B.mp3",
                                "sameAs": "A"})"),
            "asset 'B': 'sameAs' names an asset written as another kind of file"}),
    [](const auto& tested) { return std::string(tested.param.label); });

// A parts file has the same asset syntax as a recipe but no scenes of its own; the recipe that
// includes it names those. The test covers the good form, two refusals, and then the recipe's side
// of an include.
TEST(ContentRecipe, PartsFilesHoldSceneAssetsOnly) {
    std::string error;
    auto parts = ContentRecipe::ParseParts(
        R"({"comment": "shared", "assets": [{"name": "Head0", "type": "picture", "width": 8, "height": 8}]})",
        "Common/Heads.parts.json", &error);
    // Stops the test on failure, because the lines below dereference the result and index into its
    // assets.
    ASSERT_TRUE(parts) << error;
    ASSERT_EQ(parts->Assets.size(), 1u);
    EXPECT_EQ(parts->Assets[0].Name, "Head0");
    EXPECT_TRUE(parts->Scenes.empty());

    // The same key is required in a recipe, so this shows that ParseParts has its own set of
    // allowed keys.
    EXPECT_FALSE(ContentRecipe::ParseParts(R"({"scenes": ["Ball"], "assets": []})", "Common/X.parts.json", &error));
    EXPECT_NE(error.find("Common/X.parts.json: unknown key 'scenes'"), std::string::npos) << error;
    // The path and its ending would suit a media picture; what rules the asset out is the media
    // target inside a parts file.
    EXPECT_FALSE(ContentRecipe::ParseParts(R"({"assets": [{"name": "T", "type": "picture", "target": "media",
                                               "path": "Lumora/T.png", "width": 2, "height": 2}]})",
                                           "Common/X.parts.json", &error));
    EXPECT_NE(error.find("asset 'T': a shared piece goes into scenes only"), std::string::npos) << error;

    // The include is kept in Includes exactly as written, and the recipe is accepted even though
    // its own asset list is empty.
    auto recipe = ContentRecipe::Parse(
        R"({"scenes": ["Home"], "include": ["HotUpdate/Enlightenment/Common/Heads.parts.json"], "assets": []})", "Home",
        &error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_EQ(recipe->Includes, std::vector<std::string>{"HotUpdate/Enlightenment/Common/Heads.parts.json"});
    EXPECT_TRUE(ContentRecipe::IsSafePartsPath("HotUpdate/Enlightenment/Common/Heads.parts.json"));
    // In order: nothing at all, an ending without a file name, an absolute path, a "." segment, an
    // empty segment, the right ending in the wrong place, and a space.
    for (const char* bad : {"", ".parts.json", "/abs/Heads.parts.json", "a/./b.parts.json", "a//b.parts.json",
                            "a/b.parts.json.png", "a b.parts.json"}) {
        EXPECT_FALSE(ContentRecipe::IsSafePartsPath(bad)) << bad;
    }
}

// Leaves out optional keys on purpose, such as the target, the text alignment and the start of a
// sound part, so that the checks below see the values the parser fills in. Assets keep the order
// of the file, which is what the indexes 0, 1 and 2 rely on.
TEST(ContentRecipe, ParsesEveryKindWithItsDefaults) {
    const std::string json = R"({
      "scenes": ["Ball", "BallHard"],
      "assets": [
        {"name": "Bg", "type": "picture", "width": 64, "height": 32, "background": "#102030",
         "draw": [{"shape": "optotype", "optotype": "C", "cx": 10, "cy": 10, "stroke": 2, "direction": "upLeft"},
                  {"shape": "text", "text": "首页", "x": 32, "y": 16}]},
        {"name": "Spin", "type": "gif", "target": "media", "path": "Lumora/Texture/Gif/Spin.gif",
         "width": 8, "height": 8, "frames": 4, "loop": false,
         "draw": [{"shape": "rect", "id": "bar", "x": 0, "y": 3, "width": 8, "height": 2}],
         "animate": [{"id": "bar", "rotate": {"from": 0, "to": 180}}]},
        {"name": "Ding", "type": "sound",
         "parts": [{"type": "chime", "frequency": 880, "duration": 0.3}, {"type": "noise", "duration": 0.1}]}
      ]})";
    std::string error;
    auto r = ContentRecipe::Parse(json, "x", &error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->Assets.size(), 3u);
    EXPECT_EQ(r->Scenes, (std::vector<std::string>{"Ball", "BallHard"}));

    const auto& bg = r->Assets[0];
    EXPECT_EQ(bg.Goes, ContentRecipe::Target::Scene);
    // Two hex digits per channel, in the order red, green, blue; a colour written without alpha
    // comes out opaque, with 255.
    EXPECT_EQ(bg.Image.Background, (Engine::Color32{0x10, 0x20, 0x30, 255}));
    // The direction's name is stored as degrees, so "upLeft" is compared with a number.
    EXPECT_EQ(bg.Image.Shapes[0].Direction, 225);
    EXPECT_EQ(bg.Image.Shapes[1].TextAlign, ContentRecipe::Align::Center);

    // Four frames of a linear track step a quarter of the way each, never reaching the end value (it would repeat
    // the first frame).
    const auto& spin = r->Assets[1].Animation;
    // A marker for "loop": false, not a number of repeats.
    EXPECT_EQ(spin.LoopCount, -1);
    ASSERT_EQ(spin.Frames.size(), 4u);
    // Frame i stands at 180 * i / 4, which gives 45 for frame 1 and 135 for frame 3. The numbers
    // divide evenly, so comparing them exactly is fine. The at() call throws if the frame holds no
    // change for "bar", and that fails the test too.
    EXPECT_EQ(*spin.Frames[1].Changes.at("bar").Rotate, 45);
    EXPECT_EQ(*spin.Frames[3].Changes.at("bar").Rotate, 135);

    // A part without "at" follows the one before.
    const auto& ding = r->Assets[2].Audio;
    // The chime starts at 0 and lasts 0.3, so the noise begins at 0 + 0.3.
    EXPECT_DOUBLE_EQ(ding.Parts[1].At, 0.3);
}

TEST(ContentRecipe, MediaPathsStayInsideTheContentTree) {
    // Both accepted top folders appear here, along with a hyphen, an underscore and characters
    // outside ASCII, so a stricter character check would fail on this list.
    for (const char* ok : {"Lumora/Texture/Gif/AppBoot/PowerOn.gif", "Tessival/VideoPlayer/a-b_c.png",
                           "Lumora/VideoPlayer/Relaxation/米字操.mp4"}) {
        EXPECT_TRUE(ContentRecipe::IsSafeMediaPath(ok)) << ok;
    }
    // The cut sequence is 米 (E7 B1 B3) without its last byte, and ED A0 80 encodes U+D800. A hex
    // escape in a literal takes in every hex digit that follows, so the dot after each one
    // matters: a letter from a to f there would become part of the escape.
    for (const char* bad :
         {"", "/Lumora/x.png", "Lumora/../x.png", "Lumora/./x.png", "Lumora//x.png", "Lumora/x/", "Other/x.png",
          "Lumora", "Lumora\\x.png", "Lumora/a b.png", "C:/Lumora/x.png", "lumora/x.png",
          // Broken UTF-8: a lone continuation byte, a cut sequence, an overlong "/" and an encoded surrogate.
          "Lumora/\x80.png", "Lumora/\xE7\xB1.png", "Lumora/\xC0\xAF.png", "Lumora/\xED\xA0\x80.png"}) {
        EXPECT_FALSE(ContentRecipe::IsSafeMediaPath(bad)) << bad;
    }
    std::string error;
    // Shows that Parse applies the path rule to media assets itself, and that the error quotes
    // both the asset and the path.
    EXPECT_FALSE(ContentRecipe::Parse(
        WithAsset(R"({"name": "Bg", "target": "media", "path": "Lumora/../../etc/x.png", )" + kPicture + "}"), "r",
        &error));
    EXPECT_NE(error.find("asset 'Bg': media path 'Lumora/../../etc/x.png'"), std::string::npos) << error;
}

}  // namespace

namespace {

// Uses EXPECT because ASSERT can only be used in functions returning void. After a failed parse,
// or with a count other than one, it returns an empty asset, so the caller's comparisons fail
// without a crash. The asset is returned by value since the recipe ends with this function.
ContentRecipe::Asset OnlyAsset(const std::string& asset) {
    std::string error;
    auto r = ContentRecipe::Parse(WithAsset(asset), "x", &error);
    EXPECT_TRUE(r) << error;
    return r && r->Assets.size() == 1 ? r->Assets[0] : ContentRecipe::Asset{};
}

TEST(ContentRecipe, ATextTableIsWrittenWithItsLengthsAndEmptyCaptionsFilledIn) {
    // The length of 4 passes the minimum of 2 for the first Difficulty, and café counts as 4
    // characters although é takes two bytes.
    const auto table = OnlyAsset(R"({"name": "TL_Item", "type": "text", "textTable": {"minLengths": [2, 2, 5],
        "Skin": [{"name": "英语", "Difficulty": [{"name": "简单", "length": 4, "item": [
                    {"name": "book", "connet": "书"}, {"name": "café", "connet": "咖啡馆", "provenance": "x"}]}]},
                 {"name": "算术", "Difficulty": [{"name": "简单"}]}]}})");
    EXPECT_EQ(table.Kind, ContentRecipe::AssetKind::Text);
    // Compares the whole text, so key order and the lack of spaces count as well. minLengths is
    // only checked and not written out, a missing provenance becomes "", and a Difficulty without
    // texts gets an empty item list but no length.
    EXPECT_EQ(table.Body,
              R"({"Skin":[{"name":"英语","Difficulty":[{"name":"简单","length":4,"item":[)"
              R"({"name":"book","connet":"书","provenance":""},{"name":"café","connet":"咖啡馆","provenance":"x"}]}]},)"
              R"({"name":"算术","Difficulty":[{"name":"简单","item":[]}]}]})");
}

TEST(ContentRecipe, TheCommonCharacterPoolIsDistinctChineseCharactersStartingWithItsBeginning) {
    // 玉 stands in the beginning twice; the second one must be dropped, or the distinctness check
    // below would fail.
    const auto pool =
        OnlyAsset(R"({"name": "HanZi", "type": "text", "commonHanZi": {"begin": "玉正扑扒玉", "count": 2304}})");
    const std::vector<std::string> chars = Engine::Utf8::Split(pool.Body);
    // Guards the indexes 0 to 3 on the next line.
    ASSERT_EQ(chars.size(), 2304u);
    EXPECT_EQ(chars[0] + chars[1] + chars[2] + chars[3], "玉正扑扒");
    // A set drops repeats, so equal sizes mean that no character occurs twice.
    EXPECT_EQ(std::set<std::string>(chars.begin(), chars.end()).size(), chars.size());
    for (const std::string& c : chars) {
        const std::u32string cp = Engine::Utf8::Decode(c);
        // Each piece must be a single code point before cp[0] is read and tested against the range
        // U+4E00 to U+9FFF.
        ASSERT_EQ(cp.size(), 1u);
        EXPECT_TRUE(cp[0] >= U'\u4E00' && cp[0] <= U'\u9FFF') << c;
    }
    // The whole first level of the standard set is there to draw from, and nothing beyond it.
    const auto all = OnlyAsset(R"({"name": "HanZi", "type": "text", "commonHanZi": {"begin": "", "count": 3755}})");
    // 3755 is the upper bound named in the error of the PoolLargerThanTheCommonSet case, so this
    // asks for the largest pool a recipe may have.
    EXPECT_EQ(Engine::Utf8::Split(all.Body).size(), 3755u);
    EXPECT_EQ(Engine::Utf8::Split(all.Body)[0], "啊") << "the set's own order";
}

}  // namespace
