/*
 * Runs the content builder on a small source tree in a temporary folder and reads the output back
 * through the engine's own manifest, archive, image, sound and video readers. The fixture writes
 * one recipe and one seed; tests add recipes, rows or options and build into named folders beside
 * the sources. Whole outputs are compared as maps from relative path to bytes, which shows whether
 * thread count, includes or repeated runs change anything. Builds meant to fail call BuildContent
 * directly, since the fixture's Build expects success. The last test builds the repository's own
 * recipes and compares them with the content shared by the test run.
 */
#include "Engine/Assets/AssetArchive.h"
#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Assets/PackageManifest.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Video/VideoDecoder.h"
#include "Tests/ServerSupport/CheckoutContent.h"
#include "Tests/Support/TempDir.h"
#include "Tests/Tools/GifReader.h"
#include "Tools/Content/ContentBuilder.h"
#include "Tools/Content/ContentLayout.h"
#include "Tools/Content/ContentRecipe.h"
#include "Tools/Content/ContentSigningKey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Lumora::Content;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no failure here, so a missing output
// shows up in the caller's check of the text. Binary mode keeps the bytes exact for comparisons
// and decoders.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string s = ReadText(path);
    return {s.begin(), s.end()};
}

// Replaces a file that is already there, which is how a test changes a recipe between two builds.
// The stream is a temporary, so it is closed and its bytes written out before the function
// returns.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file below a folder by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // The map sorts by path, so the order in which the file system lists a folder cannot make two
    // equal trees differ. Folders are not recorded, so an empty one goes unnoticed, and the root
    // must exist or the iterator throws.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) out[e.path().lexically_relative(root).generic_string()] = ReadText(e.path());
    }
    return out;
}

// The display name differs from the scene name by one added character, so a test can tell which of
// the two ended up in scene.json. The type is the same for all rows and puts their scenes under
// HotUpdate/FineRivozo.
NativeSceneConfig::Config Row(const std::string& scene, const std::string& package) {
    NativeSceneConfig::Config c;
    c.ChinaSceneName = scene + "名";
    c.SceneName = scene;
    c.PackageName = package;
    c.SceneFilePath = scene + ".scene";
    c.type = NativeSceneConfig::Type::FineRivozo;
    return c;
}

// Covers the three destinations: Background and Ding name no target and go into the archives of
// both scenes, SkinA goes into a bundle, Tutorial and Intro go to media paths. "#BACKGROUND" is a
// mark that SetRecipeBackground replaces before the recipe reaches the disk. Other tests depend on
// these names and paths to provoke clashes.
const char* kGameRecipe = R"({
  "scenes": ["Ball", "BallHard"],
  "assets": [
    {"name": "Background", "type": "picture", "width": 64, "height": 32, "background": "#BACKGROUND",
     "draw": [{"shape": "star", "cx": 32, "cy": 16, "r": 12, "color": "#FFD166"}]},
    {"name": "Ding", "type": "sound", "parts": [{"type": "chime", "frequency": 660, "duration": 0.1}]},
    {"name": "SkinA", "type": "picture", "target": "bundle", "bundle": "Skins", "width": 16, "height": 8},
    {"name": "Tutorial", "type": "picture", "target": "media", "path": "Lumora/Texture/Course/Tutorial/T1.png",
     "width": 20, "height": 10, "background": "#336699"},
    {"name": "Intro", "type": "gif", "target": "media", "path": "Lumora/Texture/Gif/Test/Intro.gif",
     "width": 16, "height": 16, "frames": 3,
     "draw": [{"shape": "ring", "id": "r", "cx": 8, "cy": 8, "r": 6, "width": 2}],
     "animate": [{"id": "r", "scale": {"from": 0.5, "to": 1}}]}
  ]})";

// The local server's links are the ones to rewrite. Two must stay as they are: "elsewhere" has
// another host, and "lookalike" has a port that begins with the same digits, so it would be
// changed by a match that stops before the slash. The tutorial picture is made by the game recipe;
// the module picture, guide sound and video are made by no recipe.
const char* kSeed = R"({
  "catalogues": [{"modules": [{
    "moduleName": "精细目力训练",
    "coverImg": "http://127.0.0.1:8470/Lumora/Texture/Course/Module/M1.png",
    "audio": "http://127.0.0.1:8470/Lumora/Texture/Course/Guide/M1.mp3",
    "courseList": [{"name": "躲避球", "sceneName": "Ball",
                    "imagesTexts": "http://127.0.0.1:8470/Lumora/Texture/Course/Tutorial/T1.png",
                    "video": "http://127.0.0.1:8470/Lumora/Texture/Course/Video/Ball.mp4",
                    "elsewhere": "https://example.org/Lumora/x.png",
                    "lookalike": "http://127.0.0.1:84701/Lumora/x.png"}]}]}]
})";

// Each test has its own temporary folder, with the sources in "src" and the outputs next to it,
// and its own key pair. The key stays the same within a test, so signatures can be compared
// between that test's builds, but not between tests.
class ContentBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRecipeBackground("#F0F4FF");
        WriteText(Source() / "Server/Seed/courses.json", kSeed);
    }

    fs::path Source() const { return _temp.Path() / "src"; }
    fs::path Out(const std::string& name = "out") const { return _temp.Path() / name; }

    // Starts again from the constant, so it also drops whatever a test had written into the recipe
    // file since.
    void SetRecipeBackground(const std::string& colour) {
        std::string recipe = kGameRecipe;
        // 11 is the length of "#BACKGROUND"; the colour put in its place may have another length.
        recipe.replace(recipe.find("#BACKGROUND"), 11, colour);
        WriteText(Source() / "HotUpdate/FineRivozo/Ball/Ball.content.json", recipe);
    }

    // The scene rows are handed over directly, so the source tree needs no scene table. Ball and
    // BallHard share the package Game, while Lonely has a package to itself and no recipe in the
    // fixture. The name passed in selects the output folder, which lets one test keep several
    // builds side by side.
    ContentBuildOptions Options(const std::string& out = "out") const {
        ContentBuildOptions o;
        o.OutDir = Out(out).string();
        o.SourceRoot = Source().string();
        o.SecretKeyHex = _keys.secretKeyHex;
        o.AppVersion = "2.1.0";
        o.Rows = std::vector<NativeSceneConfig::Config>{Row("Ball", "Game"), Row("BallHard", "Game"),
                                                        Row("Lonely", "Lonely")};
        return o;
    }

    // A failed build is recorded with its error text but does not end the test, and the result is
    // returned all the same.
    ContentBuildResult Build(const ContentBuildOptions& o) const {
        auto r = BuildContent(o);
        EXPECT_TRUE(r.Ok) << r.Error;
        return r;
    }

    // The version here has to match the AppVersion set in Options, or the folder looked up is not
    // the one built.
    fs::path PackageDir(const std::string& package, const std::string& out = "out") const {
        return Out(out) / ContentLayout::PackageDir("2.1.0", package);
    }

    const Engine::PackageSigner::KeyPair _keys = Engine::PackageSigner::Generate();
    Lumora::Testing::TempDir _temp;
};

TEST_F(ContentBuilderTest, PackagesReadBackAsTheServerServesThem) {
    const auto result = Build(Options());
    EXPECT_EQ(result.PublicKeyHex, _keys.publicKeyHex);
    EXPECT_EQ(ReadText(Out() / "package-public-key.txt"), _keys.publicKeyHex + "\n");
    ASSERT_EQ(result.Packages.size(), 2u);
    EXPECT_EQ(result.Packages[0].Name, "Game");
    // One archive for each of the package's two scenes; the manifest, signature and version file
    // are not counted.
    EXPECT_EQ(result.Packages[0].FileCount, 2u);

    const fs::path dir = PackageDir("Game");
    // The app version loses its dots on the way into the path: 2.1.0 becomes 210.
    EXPECT_EQ(dir.generic_string(), (Out() / "Lumora/Package/Android/210/Game").generic_string());
    std::string version = ReadText(dir / "version.txt");
    // Stops the test before pop_back, which is undefined on an empty string. The character taken
    // off is the newline that ends the file.
    ASSERT_FALSE(version.empty());
    version.pop_back();
    EXPECT_EQ(version, result.Packages[0].Version);
    EXPECT_EQ(version.size(), 17u);

    const std::string json = ReadText(dir / ("manifest_" + version + ".json"));
    // Verified on the text exactly as read, since the signature covers the manifest's bytes and
    // not its parsed content.
    EXPECT_TRUE(
        Engine::PackageSigner::Verify(json, ReadText(dir / ("manifest_" + version + ".sig")), _keys.publicKeyHex));
    auto manifest = Engine::PackageManifest::Parse(json);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->appVersion, "2.1.0");

    // An asset without a target belongs to all scenes its recipe lists, so both archives must hold
    // the same picture and sound.
    for (const char* scene : {"Ball", "BallHard"}) {
        const auto* entry = manifest->FindScene(std::string("HotUpdate/FineRivozo/") + scene + ".scene");
        ASSERT_TRUE(entry) << scene;
        ASSERT_EQ(entry->files.size(), 1u);
        auto archive = Engine::AssetArchive::Load((dir / entry->files[0]).string());
        ASSERT_TRUE(archive);
        // In a scene archive the entry name is the asset name plus an extension for its format:
        // Background becomes Background.png and Ding becomes Ding.wav.
        EXPECT_EQ(archive->TypeOf("Background.png"), Engine::AssetType::Image);
        EXPECT_EQ(archive->TypeOf("Ding.wav"), Engine::AssetType::Audio);
        // Assets sent to a bundle or to the media tree must not take up room in the scene archives
        // as well.
        EXPECT_FALSE(archive->Has("SkinA.png"));
        EXPECT_FALSE(archive->Has("Tutorial.png"));
        auto picture = Engine::DecodeImage(*archive->Read("Background.png"), "bg");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 64);
        // The JSON is cut straight out of the archive file by the entry's offset and size. This
        // works only while offsets count from the start of the file and the entry is stored as
        // plain text, so a change of the archive layout would show here.
        auto info = nlohmann::json::parse(
            ReadText(dir / entry->files[0])
                .substr(archive->FindEntry("scene.json")->offset, archive->FindEntry("scene.json")->size));
        EXPECT_EQ(info["sceneName"], scene);
        EXPECT_EQ(info["displayName"], std::string(scene) + "名");
    }

    // A scene without recipes still has its entry, so it loads from its package.
    auto lonely = Engine::PackageManifest::Parse(
        ReadText(PackageDir("Lonely") / ("manifest_" + result.Packages[1].Version + ".json")));
    ASSERT_TRUE(lonely && lonely->FindScene("HotUpdate/FineRivozo/Lonely.scene"));
    auto archive = Engine::AssetArchive::Load((PackageDir("Lonely") / lonely->scenes[0].files[0]).string());
    ASSERT_TRUE(archive);
    // The single entry is scene.json, which the builder adds by itself; there are no assets to go
    // with it.
    EXPECT_EQ(archive->Entries().size(), 1u);
    EXPECT_EQ(archive->TypeOf("scene.json"), Engine::AssetType::Json);
}

TEST_F(ContentBuilderTest, BundlesAndMediaLandAtTheirPaths) {
    const auto result = Build(Options());
    EXPECT_EQ(result.Bundles, std::vector<std::string>{"Skins"});
    auto bundle = Engine::AssetArchive::Load((Out() / "Lumora/Bundle/Common/Android/Skins").string());
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->Entries().size(), 1u);
    // Bundle entries keep the bare asset name, unlike the scene archives, where the same kind of
    // asset would be called SkinA.png.
    EXPECT_EQ(bundle->TypeOf("SkinA"), Engine::AssetType::Image);
    auto skin = Engine::DecodeImage(*bundle->Read("SkinA"), "skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Height(), 8);

    // Paths are compared in the order the recipe lists its media assets.
    EXPECT_EQ(result.MediaFiles,
              (std::vector<std::string>{"Lumora/Texture/Course/Tutorial/T1.png", "Lumora/Texture/Gif/Test/Intro.gif"}));
    EXPECT_EQ(Lumora::Testing::ReadGif(ReadBytes(Out() / "Lumora/Texture/Gif/Test/Intro.gif")).FrameCount, 3);
}

TEST_F(ContentBuilderTest, SeedPointsAtTheContentBaseAndGetsItsMissingPictures) {
    auto o = Options();
    // Ends in a slash on purpose: the links checked below must have exactly one slash between the
    // base and "Lumora".
    o.ContentBase = "https://cdn.example.com/";
    const auto result = Build(o);
    const std::string seed = ReadText(Out() / "Seed/courses.json");
    EXPECT_NE(seed.find("\"https://cdn.example.com/Lumora/Texture/Course/Module/M1.png\""), std::string::npos);
    // Looks for the local prefix with its slash, so the lookalike port, which has another digit in
    // that place, does not count as a leftover.
    EXPECT_EQ(seed.find("http://127.0.0.1:8470/"), std::string::npos);
    EXPECT_NE(seed.find("\"https://example.org/Lumora/x.png\""), std::string::npos);
    EXPECT_NE(seed.find("\"http://127.0.0.1:84701/Lumora/x.png\""), std::string::npos);
    // The replaced links must leave the seed readable as JSON.
    EXPECT_TRUE(nlohmann::json::accept(seed));

    // Media nobody made gets a stand-in (a card, a chime, a still clip of a card); the recipe's own picture wins.
    EXPECT_EQ(result.Placeholders,
              (std::vector<std::string>{"Lumora/Texture/Course/Module/M1.png", "Lumora/Texture/Course/Guide/M1.mp3",
                                        "Lumora/Texture/Course/Video/Ball.mp4"}));
    EXPECT_TRUE(result.SkippedMedia.empty());
    const auto chime = ReadBytes(Out() / "Lumora/Texture/Course/Guide/M1.mp3");
    auto clip = Engine::AudioClip::Decode(chime, "chime");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 1.5);
    Engine::VideoDecoder video;
    std::string why;
    ASSERT_TRUE(video.Open((Out() / "Lumora/Texture/Course/Video/Ball.mp4").string(), &why)) << why;
    EXPECT_EQ(video.Info().Width, 800);
    // The duration is in microseconds, and the margin leaves room for how a container rounds it:
    // anything from 1.8 to 2.2 seconds passes.
    EXPECT_NEAR(static_cast<double>(video.Info().DurationUs) / 1e6, 2.0, 0.2);
    auto card = Engine::DecodeImage(ReadBytes(Out() / "Lumora/Texture/Course/Module/M1.png"), "card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Width(), 800);
    EXPECT_EQ(Engine::DecodeImage(ReadBytes(Out() / "Lumora/Texture/Course/Tutorial/T1.png"), "t")->Width(), 20);

    // Without a base the seed is shipped as it is.
    Build(Options("plain"));
    // Compared as text and not as parsed JSON, so even the spacing must have been left alone.
    EXPECT_EQ(ReadText(Out("plain") / "Seed/courses.json"), kSeed);
}

TEST_F(ContentBuilderTest, TextsVideosJpegPicturesAndMp3SoundsAreWrittenAsTheirRecipesSay) {
    auto o = Options();
    // The recipe lists no scenes, which is allowed when its assets all go to the media tree. It is
    // added next to the fixture's recipe, so both are built in one run.
    o.ExtraRecipes.push_back({"media.content.json", R"({"scenes": [], "assets": [
        {"name": "Policy", "type": "text", "target": "media", "path": "Lumora/TextData/AgreementPolicy/Policy.txt",
         "lines": ["第一条", "第二条"]},
        {"name": "Help", "type": "video", "target": "media", "path": "Lumora/VideoPlayer/Help/Help.mp4",
         "width": 64, "height": 48, "seconds": 1, "fps": 10, "background": "#000000",
         "draw": [{"shape": "rect", "id": "box", "x": 0, "y": 0, "width": 32, "height": 48, "color": "#FF0000"}],
         "animate": [{"id": "box", "offset": {"from": [0, 0], "to": [32, 0]}}],
         "sound": {"parts": [{"type": "tone", "frequency": 440, "duration": 1}]}},
        {"name": "Song", "type": "sound", "target": "media", "path": "Lumora/AudioPlayer/Relaxation/Song.mp3",
         "parts": [{"type": "chime", "frequency": 523, "duration": 0.5}]},
        {"name": "Cover", "type": "picture", "target": "media", "path": "Lumora/Resources/Cover/Cover.jpg",
         "width": 64, "height": 32, "draw": [{"shape": "rect", "x": 0, "y": 0, "width": 32, "height": 32,
         "color": "#0000FF"}]}]})"});
    const auto result = Build(o);
    ASSERT_TRUE(result.Ok) << result.Error;
    // Lines are joined by a newline, with none after the last.
    EXPECT_EQ(ReadText(Out() / "Lumora/TextData/AgreementPolicy/Policy.txt"), "第一条\n第二条");

    Engine::VideoDecoder video;
    std::string why;
    ASSERT_TRUE(video.Open((Out() / "Lumora/VideoPlayer/Help/Help.mp4").string(), &why)) << why;
    EXPECT_EQ(video.Info().Width, 64);
    EXPECT_TRUE(video.Info().HasAudio);
    Engine::VideoFrame frame;
    ASSERT_EQ(video.Next(frame, &why), Engine::VideoDecoder::Result::Frame) << why;
    // The first frame: red on the left half, black on the right (rows are stored bottom first).
    const size_t mid = (24 * 64 + 8) * 4;
    // Limits instead of exact values, because video compression shifts the colours a little.
    EXPECT_GT(frame.Rgba[mid], 200);
    EXPECT_LT(frame.Rgba[(24 * 64 + 56) * 4], 60);
    // Starts at 1 for the frame already read above. One second at 10 frames a second makes 10, so
    // a lost or doubled last frame is caught.
    int frames = 1;
    while (video.Next(frame, &why) == Engine::VideoDecoder::Result::Frame) ++frames;
    EXPECT_EQ(frames, 10);

    auto song = Engine::AudioClip::Decode(ReadBytes(Out() / "Lumora/AudioPlayer/Relaxation/Song.mp3"), "song");
    ASSERT_TRUE(song);
    // MP3 stores sound in whole frames, so the decoded length need not be exactly the half second
    // asked for.
    EXPECT_NEAR(song->Length(), 0.5, 0.1);

    // A JPEG photo: blue on the left, and white where the picture was transparent (JPEG keeps no alpha).
    const auto jpeg = ReadBytes(Out() / "Lumora/Resources/Cover/Cover.jpg");
    // Judges by the bytes, so a PNG saved under a .jpg name would fail.
    ASSERT_EQ(Engine::ImageDecoder::DetectFormat(jpeg.data(), jpeg.size()), Engine::ImageFormat::Jpeg);
    const auto cover = Engine::ImageDecoder::Decode(jpeg, "cover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->Width(), 64);
    // Column 8 lies inside the blue rectangle, which is 32 wide; column 56 below lies where
    // nothing was drawn. The limits allow for JPEG's loss.
    const Engine::Color32 blue = cover->GetPixel32(8, 16);
    EXPECT_TRUE(blue.b > 230 && blue.r < 25 && blue.g < 25) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    const Engine::Color32 white = cover->GetPixel32(56, 16);
    EXPECT_TRUE(white.r > 230 && white.g > 230 && white.b > 230);

    // A sound path must end in .wav or .mp3, a video's size must be even, a text comes one way only.
    for (const char* bad :
         {R"({"name": "S", "type": "sound", "target": "media", "path": "Lumora/a.ogg", "parts": [{"type": "tone"}]})",
          R"({"name": "V", "type": "video", "target": "media", "path": "Lumora/v.mp4", "width": 63, "height": 48,
                 "seconds": 1})",
          R"({"name": "T", "type": "text", "target": "media", "path": "Lumora/t.txt", "text": "a", "lines": []})"}) {
        std::string error;
        // Each asset is wrapped in an otherwise valid recipe and parsed on its own, so no build is
        // needed and the refusal comes from the asset.
        EXPECT_FALSE(Lumora::Content::ContentRecipe::Parse(std::string(R"({"scenes": [], "assets": [)") + bad + "]}",
                                                           "bad", &error))
            << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ContentBuilderTest, SameInputSameBytesAndChangedContentGetsANewVersion) {
    const auto first = Build(Options("a"));
    Build(Options("b"));
    // The trees include the manifests, their signatures and the version files, so neither the time
    // of the build nor the output folder may find its way into any of them.
    EXPECT_EQ(Tree(Out("a")), Tree(Out("b")));

    SetRecipeBackground("#000000");
    // Built into the folder that already holds the first version, without emptying it, as when new
    // content is published over old.
    const auto second = Build(Options("a"));
    ASSERT_EQ(second.Packages.size(), 2u);
    EXPECT_NE(second.Packages[0].Version, first.Packages[0].Version);
    // Lonely's content did not change, so it keeps its version: versions are worked out for each
    // package separately, and an app need not fetch this one again.
    EXPECT_EQ(second.Packages[1].Version, first.Packages[1].Version);
    const fs::path game = PackageDir("Game", "a");
    EXPECT_EQ(ReadText(game / "version.txt"), second.Packages[0].Version + "\n");
    // The first version's manifest and signature remain, so an app that read version.txt just
    // before the second build can still finish loading.
    EXPECT_TRUE(fs::exists(game / ("manifest_" + first.Packages[0].Version + ".json")));
    EXPECT_TRUE(fs::exists(game / ("manifest_" + first.Packages[0].Version + ".sig")));
    // Both versions' data files stay servable.
    size_t archives = 0;
    for (const auto& e : fs::directory_iterator(game)) archives += e.path().extension() == ".lmar";
    // Two scenes times two versions. The background is in both scenes, so both archives changed
    // and the new ones stand beside the old.
    EXPECT_EQ(archives, 4u);
}

TEST_F(ContentBuilderTest, IncludedPiecesBuildAsIfWrittenInEveryIncludingRecipe) {
    const std::string badge =
        R"({"name": "Badge", "type": "picture", "width": 12, "height": 12,
            "draw": [{"shape": "text", "text": "视", "x": 6, "y": 6, "size": 10}]})";
    const std::string card = R"({"name": "Card", "type": "picture", "width": 6, "height": 4, "background": "#E06D53"})";
    const std::string lonely = R"({"name": "Bg", "type": "picture", "width": 4, "height": 4})";
    // The game's recipe as SetUp writes it, with `keys` before its asset list and `assets` at the list's head.
    auto writeGame = [&](const std::string& keys, const std::string& assets) {
        // Puts the fixture's recipe back first, so the second call does not build on what the
        // first one inserted.
        SetRecipeBackground("#F0F4FF");
        std::string game = ReadText(Source() / "HotUpdate/FineRivozo/Ball/Ball.content.json");
        const std::string list = "\"assets\": [";
        // Keys go in front of the asset list and assets right behind its opening bracket. The
        // recipe's own entries follow, so text passed as assets has to end in a comma, and keys
        // have to end in one too.
        game.replace(game.find(list), list.size(), keys + list + assets);
        WriteText(Source() / "HotUpdate/FineRivozo/Ball/Ball.content.json", game);
    };

    // Inline: both recipes carry their own copies.
    writeGame("", badge + "," + card + ",");
    auto inlined = Options("inline");
    inlined.ExtraRecipes.push_back(
        {"lonely.content.json", R"({"scenes": ["Lonely"], "assets": [)" + lonely + "," + badge + "," + card + "]}"});
    const auto first = Build(inlined);

    // Shared: one parts file, included by both.
    WriteText(Source() / "HotUpdate/Common/Pieces.parts.json", R"({"assets": [)" + badge + "," + card + "]}");
    writeGame(R"("include": ["HotUpdate/Common/Pieces.parts.json"], )", "");
    auto shared = Options("shared");
    shared.ExtraRecipes.push_back({"lonely.content.json",
                                   R"({"scenes": ["Lonely"], "include": ["HotUpdate/Common/Pieces.parts.json"],
                                       "assets": [)" +
                                       lonely + "]}"});
    const auto second = Build(shared);

    ASSERT_EQ(second.Packages.size(), 2u);
    // The version follows from what is built, not from how the recipes are written, so moving
    // pieces into a parts file does not make apps download the package again.
    EXPECT_EQ(second.Packages[0].Version, first.Packages[0].Version);
    EXPECT_EQ(second.Packages[1].Version, first.Packages[1].Version);
    // Equal trees also mean that the parts file leaves no trace of its own in the output.
    EXPECT_EQ(Tree(Out("inline")), Tree(Out("shared")));

    // A piece may not take a name the including recipe already uses, and the file must be there.
    auto clash = Options("clash");
    clash.ExtraRecipes.push_back({"clash.content.json",
                                  R"({"scenes": ["Lonely"], "include": ["HotUpdate/Common/Pieces.parts.json"],
                                      "assets": [{"name": "Card", "type": "picture", "width": 2, "height": 2}]})"});
    // The parts file from the shared build is still in place, so the only thing wrong here is the
    // name Card, which the recipe and the included file both use.
    auto result = BuildContent(clash);
    EXPECT_NE(result.Error.find("clash.content.json: asset 'Card' is also in the included "
                                "'HotUpdate/Common/Pieces.parts.json'"),
              std::string::npos)
        << result.Error;
    auto missing = Options("missing");
    missing.ExtraRecipes.push_back(
        {"missing.content.json", R"({"scenes": ["Lonely"], "include": ["HotUpdate/Nope.parts.json"], "assets": []})"});
    result = BuildContent(missing);
    EXPECT_NE(result.Error.find("missing.content.json: cannot read the included 'HotUpdate/Nope.parts.json'"),
              std::string::npos)
        << result.Error;
    // Both errors are found before anything is written, so not even the output folder exists.
    EXPECT_FALSE(fs::exists(Out("clash")));
    EXPECT_FALSE(fs::exists(Out("missing")));
}

TEST_F(ContentBuilderTest, AnAssetSameAsAnotherBuildsAsIfWrittenOutAgain) {
    // One picture two bundles need, and one in a scene and in the content tree as well.
    const std::string flash = R"("type": "picture", "width": 6, "height": 6, "background": "#FF0000",
                                 "draw": [{"shape": "circle", "cx": 3, "cy": 3, "r": 2, "color": "#0000FF"}])";
    // flash_a is drawn in both builds. The first argument describes flash_b, the second is used
    // twice, for the scene's Flash and for the media file.
    const auto recipe = [&](const std::string& twice, const std::string& thrice) {
        return R"({"scenes": ["Lonely"], "assets": [
            {"name": "flash_a", "target": "bundle", "bundle": "flash_a", )" +
               flash + R"(},
            {"name": "flash_b", "target": "bundle", "bundle": "flash_b", )" +
               twice + R"(},
            {"name": "Flash", )" +
               thrice +
               R"(},
            {"name": "FlashCard", "target": "media", "path": "Lumora/Texture/Flash.png", )" +
               thrice + "}]}";
    };
    auto written = Options("written");
    written.ExtraRecipes.push_back({"flash.content.json", recipe(flash, flash)});
    auto same = Options("same");
    // A chain of them ends at the one drawn.
    same.ExtraRecipes.push_back({"flash.content.json", recipe(R"("type": "picture", "sameAs": "flash_a")",
                                                              R"("type": "picture", "sameAs": "flash_b")")});
    Build(written);
    const auto result = Build(same);
    EXPECT_EQ(Tree(Out("written")), Tree(Out("same")));
    // The game recipe's bundle is listed as well, because the fixture's recipe is part of each of
    // these builds.
    EXPECT_EQ(result.Bundles, (std::vector<std::string>{"Skins", "flash_a", "flash_b"}));
    auto bundle = Engine::AssetArchive::Load((Out("same") / "Lumora/Bundle/Common/Android/flash_b").string());
    ASSERT_TRUE(bundle);
    // The entry carries its own name; only the content comes from flash_a.
    EXPECT_EQ(bundle->TypeOf("flash_b"), Engine::AssetType::Image);
    auto picture = Engine::DecodeImage(*bundle->Read("flash_b"), "flash_b");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 6);
}

TEST_F(ContentBuilderTest, AnyNumberOfThreadsWritesTheSameBytes) {
    // Enough packages and assets that several threads really share the work.
    auto o = Options();
    // Twelve scenes are spread over five packages by the remainder, so Pack0 gets Extra0, Extra5
    // and Extra10. Packages with several scenes would show results put together in the order
    // threads finish.
    for (int i = 0; i < 12; ++i) {
        const std::string scene = "Extra" + std::to_string(i);
        o.Rows->push_back(Row(scene, "Pack" + std::to_string(i % 5)));
        // Colour, label and pitch all depend on the index, so content that landed in the wrong
        // scene would change the bytes. The number in the colour runs from 10 to 21 and so stays
        // at two digits, which keeps the colour at six: "#102010" for the first.
        o.ExtraRecipes.push_back({scene + ".content.json", R"({"scenes": [")" + scene + R"("], "assets": [
                {"name": "Bg", "type": "picture", "width": 40, "height": 30, "background": "#1020)" +
                                                               std::to_string(10 + i) + R"(",
                 "draw": [{"shape": "text", "text": "第)" + std::to_string(i) +
                                                               R"(关", "x": 20, "y": 15, "size": 12}]},
                {"name": "Tick", "type": "sound", "parts": [{"type": "tone", "frequency": )" +
                                                               std::to_string(300 + 40 * i) +
                                                               R"(, "duration": 0.05}]}]})"});
    }
    // One thread gives the reference, three have to share the work, and sixteen are more than
    // there are packages.
    for (unsigned jobs : {1u, 3u, 16u}) {
        auto run = o;
        run.OutDir = Out("jobs" + std::to_string(jobs)).string();
        run.Jobs = jobs;
        // The five new packages plus Game and Lonely.
        EXPECT_EQ(Build(run).Packages.size(), 7u);
    }
    const auto single = Tree(Out("jobs1"));
    EXPECT_EQ(single, Tree(Out("jobs3")));
    EXPECT_EQ(single, Tree(Out("jobs16")));
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others. The message is a piece of the expected error, not the whole of
// it.
struct BadBuild {
    const char* label;
    std::string recipe;
    const char* message;
};

class RefusedBuilds : public ContentBuilderTest, public ::testing::WithParamInterface<BadBuild> {};

// The fixture's own recipe is valid and takes part in the build, so the missing output folder
// shows that one bad recipe stops the good ones from being written too.
TEST_P(RefusedBuilds, FailWithTheReasonAndWriteNothing) {
    auto o = Options();
    o.ExtraRecipes.push_back({"extra.content.json", GetParam().recipe});
    const auto result = BuildContent(o);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find(GetParam().message), std::string::npos) << result.Error;
    EXPECT_FALSE(fs::exists(Out()));
}

// The first two cases are wrong by themselves. The last two clash with the game recipe, which
// already gives scene Ball a Background and already makes T1.png, and their errors must say where
// the earlier one came from.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBuilds,
    ::testing::Values(
        BadBuild{"EscapingMediaPath",
                 R"({"scenes": [], "assets": [{"name": "X", "type": "picture", "target": "media",
                     "path": "Lumora/../../x.png", "width": 2, "height": 2}]})",
                 "extra.content.json: asset 'X': media path 'Lumora/../../x.png'"},
        BadBuild{"AbsoluteMediaPath",
                 R"({"scenes": [], "assets": [{"name": "X", "type": "picture", "target": "media",
                     "path": "/tmp/x.png", "width": 2, "height": 2}]})",
                 "media path '/tmp/x.png' must be relative"},
        BadBuild{
            "SceneEntryTwice",
            R"({"scenes": ["Ball"], "assets": [{"name": "Background", "type": "picture", "width": 2, "height": 2}]})",
            "extra.content.json: asset 'Background': scene 'Ball' entry 'Background.png' already comes from "
            "HotUpdate/FineRivozo/Ball/Ball.content.json"},
        BadBuild{"MediaFileTwice",
                 R"({"scenes": [], "assets": [{"name": "Y", "type": "picture", "target": "media",
                     "path": "Lumora/Texture/Course/Tutorial/T1.png", "width": 2, "height": 2}]})",
                 "media file 'Lumora/Texture/Course/Tutorial/T1.png' already comes from"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(ContentBuilderTest, RecipesForScenesOutsideTheTableAreWarnedAbout) {
    auto o = Options();
    o.ExtraRecipes.push_back(
        {"later.content.json",
         R"({"scenes": ["NotYet"], "assets": [{"name": "Bg", "type": "picture", "width": 2, "height": 2}]})"});
    // Goes through Build, so the unknown scene must not fail the build: a recipe may be written
    // before its scene has a row.
    const auto result = Build(o);
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_NE(result.Warnings[0].find("later.content.json: scene 'NotYet' is not in the scene table"),
              std::string::npos);
}

TEST_F(ContentBuilderTest, BadOptionsAreRefused) {
    auto badKey = Options();
    // Well-formed hex, but only two bytes, so it is the length that is refused.
    badKey.SecretKeyHex = "00ff";
    EXPECT_NE(BuildContent(badKey).Error.find("signing key"), std::string::npos);
    auto badBase = Options();
    // The base is put inside JSON strings of the seed, where a double quote would end the string
    // early.
    badBase.ContentBase = "https://cdn.example.com/\"x";
    EXPECT_NE(BuildContent(badBase).Error.find("content base"), std::string::npos);
    auto badVersion = Options();
    // The app version becomes part of the package path, so it must not be able to lead out of the
    // output folder.
    badVersion.AppVersion = "../1";
    EXPECT_NE(BuildContent(badVersion).Error.find("app version"), std::string::npos);
    // One check covers all three attempts, as they share the same output folder.
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(ContentBuilderTest, DevelopmentKeyIsMadeOnceBesideTheOutputAndKeptPrivate) {
    // The output path is passed with a slash at its end, which must not move the key into the
    // folder: it belongs next to the output, since what is inside gets served.
    const std::string path = ContentSigningKey::DevelopmentKeyPath(Out().string() + "/");
    EXPECT_EQ(path, (_temp.Path() / "content-signing.key").string());
    std::string error;
    auto made = ContentSigningKey::Resolve("", std::nullopt, path, &error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(made->Generated);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that stat returns in the same field. What remains must be
    // reading and writing for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto again = ContentSigningKey::Resolve("", std::nullopt, path, &error);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Generated);
    // The second call reads the stored key instead of making another, so packages signed in
    // separate runs can be checked with one public key.
    EXPECT_EQ(again->SecretKeyHex, made->SecretKeyHex);

    // The environment wins over the development key; a bad value is refused without being echoed.
    auto fromEnv = ContentSigningKey::Resolve("", _keys.secretKeyHex, path, &error);
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(fromEnv->SecretKeyHex, _keys.secretKeyHex);
    const std::string bad = _keys.secretKeyHex.substr(0, 100);
    // A usable development key is at hand, yet the call must fail: a broken value from the
    // environment is reported and not quietly replaced.
    EXPECT_FALSE(ContentSigningKey::Resolve("", bad, path, &error));
    EXPECT_EQ(error.find(bad), std::string::npos);
}

// The paths whose bytes differ between two trees, or that only one of them has.
std::vector<std::string> Differences(const fs::path& a, const fs::path& b) {
    // Collects paths instead of comparing the maps directly, so a failing test prints a few names
    // and not the bytes of whole archives.
    const auto ta = Tree(a), tb = Tree(b);
    std::vector<std::string> out;
    for (const auto& [path, bytes] : ta) {
        auto it = tb.find(path);
        if (it == tb.end() || it->second != bytes) out.push_back(path);
    }
    for (const auto& [path, bytes] : tb) {
        // Only paths missing from the first tree are added here, as changed ones were listed
        // above. With x and y in one tree and a changed y and z in the other, the result is x, y,
        // z.
        if (!ta.count(path)) out.push_back(path);
    }
    return out;
}

TEST(ContentBuilderRepository, TheCheckoutsOwnRecipesBuild) {
    // On one thread and with the same key as the run's shared content, which lumora-content built on all cores:
    // the two trees must be the same bytes.
    const auto& shared = Lumora::Testing::CheckoutContent::Get();
    ASSERT_TRUE(shared.Ok()) << shared.Error();
    Lumora::Testing::TempDir temp;
    ContentBuildOptions o;
    o.OutDir = (temp.Path() / "out").string();
    o.SourceRoot = LUMORA_SOURCE_ROOT;
    // The same key is needed because the signature files are part of the comparison.
    o.SecretKeyHex = shared.SecretKeyHex();
    o.Jobs = 1;
    const auto result = BuildContent(o);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(Differences(temp.Path() / "out", shared.Dir()), std::vector<std::string>{});

    const fs::path root = temp.Path() / "out";
    // Takes the way an app takes to a scene: the version file names the manifest, the manifest
    // lists the scene, and the scene's first file is the archive. A manifest that does not parse
    // or a scene it does not list gives null, which the callers assert on. The options above set
    // no app version, and the packages are found under 1.0.0.
    auto sceneArchive = [&](const std::string& package, const std::string& scenePath) {
        const fs::path dir = root / ContentLayout::PackageDir("1.0.0", package);
        std::string version = ReadText(dir / "version.txt");
        version.pop_back();
        auto manifest = Engine::PackageManifest::Parse(ReadText(dir / ("manifest_" + version + ".json")));
        const auto* scene = manifest ? manifest->FindScene(scenePath) : nullptr;
        return scene ? Engine::AssetArchive::Load((dir / scene->files[0]).string()) : nullptr;
    };
    auto login = sceneArchive("LoginRegister", "HotUpdate/Enlightenment/LoginRegister/LoginRegister.scene");
    ASSERT_TRUE(login);
    auto background = Engine::DecodeImage(*login->Read("Background.png"), "bg");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->Width(), 1080);
    EXPECT_EQ(background->Height(), 1920);
    EXPECT_TRUE(login->Has("Logo.png"));
    auto home = sceneArchive("HomePage", "HotUpdate/Enlightenment/HomePage/HomePage.scene");
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->Has("Background.png"));

    const auto splash = Lumora::Testing::ReadGif(ReadBytes(root / "Lumora/Texture/Gif/AppBoot/PowerOn.gif"));
    EXPECT_EQ(splash.Width, 540);
    EXPECT_EQ(splash.FrameCount, 12);
    EXPECT_EQ(Lumora::Testing::ReadGif(ReadBytes(root / "Lumora/Texture/Gif/AppBoot/LoadSceneAsync.gif")).FrameCount,
              12);
    EXPECT_FALSE(result.Placeholders.empty());
    EXPECT_TRUE(fs::exists(root / "Seed/courses.json"));

    // Every video is "fast start" (its index before its data), so the app plays it while it downloads.
    size_t videos = 0;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".mp4") continue;
        ++videos;
        const std::string bytes = ReadText(file.path());
        // The names of the two boxes are searched for as plain bytes, and the first place each
        // occurs is what counts.
        const size_t moov = bytes.find("moov");
        EXPECT_NE(moov, std::string::npos) << file.path();
        EXPECT_LT(moov, bytes.find("mdat")) << file.path();
    }
    // Without this, a build that made no videos would pass the loop unchecked.
    EXPECT_GT(videos, 0u);

    // The customer-service page the contact-teacher buttons open under ./run.
    EXPECT_NE(ReadText(root / "Lumora/Service/index.html").find("<title>联系老师</title>"), std::string::npos);

    // Every skin of the built-in skin table is a bundle of pictures on the content server.
    const auto skins =
        nlohmann::json::parse(ReadText(fs::path(LUMORA_SOURCE_ROOT) / "Resources/Tables/LocalDataConfig.json"));
    // An empty table would leave the loop below with nothing to check.
    ASSERT_FALSE(skins["UniversalSkins"].empty());
    for (const auto& row : skins["UniversalSkins"]) {
        const std::string name = row["FileName"];
        // Adds the skin's name to failures inside the loop, which would otherwise not say which
        // bundle they are about.
        SCOPED_TRACE(name);
        auto bundle = Engine::AssetArchive::Load((root / ContentLayout::BundlePath(name)).string());
        ASSERT_TRUE(bundle);
        ASSERT_GE(bundle->Entries().size(), 12u);
        for (const auto& entry : bundle->Entries()) {
            EXPECT_EQ(entry.type, Engine::AssetType::Image) << entry.name;
            // The entry's type is only what the archive says about it; decoding shows that the
            // bytes really are a picture.
            EXPECT_TRUE(Engine::DecodeImage(*bundle->Read(entry.name), entry.name)) << entry.name;
        }
    }
}

}  // namespace
