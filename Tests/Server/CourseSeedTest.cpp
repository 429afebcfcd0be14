// The course seed as the backend and the content builder both read it: its catalogues, checked entry by entry, its
// media below the local content address, and the text pointed at another content server.
#include "Server/Seed/CourseSeed.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Lumora::Server {
namespace {

// Feeds JSON texts held here to CourseSeed and checks what comes out: the module records, the
// message for a bad entry, the media list and the text rewritten for another base. Parsing and
// shape are judged apart: a text cut off midway yields no seed, while JSON of the wrong shape
// yields one with a ShapeError and no modules. The first and third tests share this constant,
// which holds one image under two fields, a foreign host, and a port that merely begins with the
// local one.
const char* kSeed = R"({"catalogues": [
  {"type": 2, "modules": [{"moduleName": "精细", "coverImg": "http://127.0.0.1:8470/Lumora/M.png",
    "trainingGuideImg": "http://127.0.0.1:8470/Lumora/M.png",
    "courseList": [{"id": 7, "name": "躲避球", "sceneName": "BallEvasion", "trainTime": 300, "type": 1,
                    "video": "http://127.0.0.1:8470/Lumora/V.mp4", "imagesTexts": "https://example.org/Lumora/x.png",
                    "coverImg": "http://127.0.0.1:84701/Lumora/y.png"},
                   {"id": 8, "name": "砖块", "sceneName": "Bricks", "trainTime": 0, "type": 0}]}]},
  {"type": 5, "modules": [{"moduleName": "放松", "audio": "http://127.0.0.1:8470/Lumora/A.mp3", "courseList": []}]}
]})";

TEST(CourseSeedTest, ReadsEveryModuleAndCourseInFileOrder) {
    std::string error;
    auto seed = CourseSeed::Parse(kSeed, error);
    // Asserted rather than expected: the lines below dereference the seed, so a failed parse has
    // to end the test here, with the parser's message.
    ASSERT_TRUE(seed) << error;
    EXPECT_EQ(seed->ShapeError(), "");
    ASSERT_EQ(seed->Modules().size(), 2u);
    const CourseModuleRecord& first = seed->Modules()[0];
    EXPECT_EQ(first.CatalogueType, 2);
    EXPECT_EQ(first.ModuleName, "精细");
    EXPECT_EQ(first.CoverImg, "http://127.0.0.1:8470/Lumora/M.png");
    ASSERT_EQ(first.Courses.size(), 2u);
    EXPECT_EQ(first.Courses[0].Id, 7);
    EXPECT_EQ(first.Courses[0].SceneName, "BallEvasion");
    EXPECT_EQ(first.Courses[0].TrainTime, 300);
    EXPECT_EQ(first.Courses[0].Type, 1);
    EXPECT_EQ(first.Courses[0].Video, "http://127.0.0.1:8470/Lumora/V.mp4");
    // The second course has no "video" key. A missing media field reads as an empty string and is
    // no shape error, unlike one that holds a number.
    EXPECT_EQ(first.Courses[1].Video, "");
    EXPECT_EQ(seed->Modules()[1].CatalogueType, 5);
    EXPECT_EQ(seed->Modules()[1].Audio, "http://127.0.0.1:8470/Lumora/A.mp3");

    // The store recognises a seed it already holds by this digest: it follows the text, byte for byte.
    EXPECT_EQ(CourseSeed::Parse(kSeed, error)->Digest(), seed->Digest());
    // One more newline changes no JSON value but must change the digest, so the digest cannot be
    // taken from the parsed records.
    EXPECT_NE(CourseSeed::Parse(std::string(kSeed) + "\n", error)->Digest(), seed->Digest());
    // A pinned value catches a change of the hash itself, which the two checks above would miss,
    // since they only compare digests with each other. The text has no "catalogues", so a digest
    // does not depend on a correct shape.
    EXPECT_EQ(CourseSeed::Parse("{}", error)->Digest(),
              "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
}

TEST(CourseSeedTest, NamesTheFirstBadEntry) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Error;
    };
    // Puts raw text between the brackets of a course list, so a case can pass a bare 1 or two
    // objects joined by a comma. The surroundings are valid, which leaves the argument as the only
    // possible fault.
    const auto course = [](const std::string& fields) {
        return R"({"catalogues": [{"type": 1, "modules": [{"moduleName": "M", "courseList": [)" + fields + "]}]}]}";
    };
    const std::string good = R"({"id": 1, "name": "N", "sceneName": "S", "trainTime": 1, "type": 0})";
    // Ordered from the outer level inwards, as the messages name more of the place once it is
    // known: no number before the type is read, then "catalogue 1", then the module too.
    // CoverNotAString also lacks a "courseList", so it fixes the order of checks: the cover comes
    // first.
    const std::vector<Case> cases = {
        {"NoCatalogues", R"({"modules": []})", "seed: expected an object with a \"catalogues\" array"},
        {"NotAnObject", "[1]", "seed: expected an object with a \"catalogues\" array"},
        {"CatalogueNotAnObject", R"({"catalogues": [3]})", "catalogue: a catalogue must be an object"},
        {"NoType", R"({"catalogues": [{"modules": []}]})", "catalogue: \"type\" must be an integer"},
        {"TypeOutOfRange", R"({"catalogues": [{"type": 6, "modules": []}]})", "catalogue 6: type must be 1 to 5"},
        {"NoModules", R"({"catalogues": [{"type": 1}]})", "catalogue 1: \"modules\" must be an array"},
        {"ModuleNotAnObject", R"({"catalogues": [{"type": 1, "modules": ["M"]}]})",
         "catalogue 1: a module must be an object"},
        {"NoModuleName", R"({"catalogues": [{"type": 1, "modules": [{"courseList": []}]}]})",
         "catalogue 1: missing \"moduleName\""},
        {"CoverNotAString", R"({"catalogues": [{"type": 1, "modules": [{"moduleName": "M", "coverImg": 1}]}]})",
         "catalogue 1: \"coverImg\" must be a string"},
        {"NoCourseList", R"({"catalogues": [{"type": 1, "modules": [{"moduleName": "M"}]}]})",
         "catalogue 1 module \"M\": \"courseList\" must be an array"},
        {"CourseNotAnObject", course("1"), "catalogue 1 module \"M\": a course must be an object"},
        {"EmptySceneName", course(R"({"id": 1, "name": "N", "sceneName": "", "trainTime": 1, "type": 0})"),
         "catalogue 1 module \"M\": \"sceneName\" is empty"},
        {"FractionalTrainTime", course(R"({"id": 1, "name": "N", "sceneName": "S", "trainTime": 1.5, "type": 0})"),
         "catalogue 1 module \"M\": \"trainTime\" must be an integer"},
        {"IdTwice", course(good + "," + good), "catalogue 1 module \"M\": course id 1 is used twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto seed = CourseSeed::Parse(c.Text, error);
        ASSERT_TRUE(seed) << c.Name << ": " << error;
        EXPECT_EQ(seed->ShapeError(), c.Error) << c.Name;
        // A bad entry leaves no modules at all. In IdTwice the first course is fine by itself, yet
        // nothing of it is kept.
        EXPECT_TRUE(seed->Modules().empty()) << c.Name;
    }

    std::string error;
    EXPECT_FALSE(CourseSeed::Parse("{\"catalogues\": [", error));
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_FALSE(CourseSeed::LoadFile("/nonexistent/courses.json", error));
    EXPECT_NE(error.find("/nonexistent/courses.json"), std::string::npos);
}

TEST(CourseSeedTest, FindsTheMediaBelowTheLocalBaseOnceEachEvenInAnIllFormedSeed) {
    std::string error;
    auto seed = CourseSeed::Parse(kSeed, error);
    ASSERT_TRUE(seed) << error;
    std::vector<std::string> found;
    for (const CourseSeed::Media& m : seed->MediaInTree()) found.push_back(m.Path + " " + m.Label + " " + m.Field);
    // M.png is both cover and training guide of its module but is listed once, under the field met
    // first. The label is the name of the module or course that holds the field. The address on
    // port 84701 is left out although it starts with the same characters as the base.
    EXPECT_EQ(found, (std::vector<std::string>{"Lumora/M.png 精细 coverImg", "Lumora/V.mp4 躲避球 video",
                                               "Lumora/A.mp3 放松 audio"}));

    // The content builder ships a seed the backend would refuse just as well: its media are still found.
    auto loose =
        CourseSeed::Parse(R"({"catalogues": [{"modules": [{"x": "http://127.0.0.1:8470/Lumora/Z.png"}]}]})", error);
    ASSERT_TRUE(loose) << error;
    EXPECT_NE(loose->ShapeError(), "");
    // The catalogue has no type, and "x" is no field of a module, so the search cannot rely on the
    // checked records. With no name beside the address, the label stays empty.
    ASSERT_EQ(loose->MediaInTree().size(), 1u);
    EXPECT_EQ(loose->MediaInTree()[0].Path, "Lumora/Z.png");
    EXPECT_EQ(loose->MediaInTree()[0].Label, "");
}

TEST(CourseSeedTest, PointsTheLocalBaseAndOnlyItAtAnotherServer) {
    std::string error;
    const std::string text = R"({"a": "http://127.0.0.1:8470/Lumora/M.png", "b": "http://127.0.0.1:8470",)"
                             R"( "c": "http://127.0.0.1:84701/x", "d": "see http://127.0.0.1:8470/x"})";
    auto seed = CourseSeed::Parse(text, error);
    ASSERT_TRUE(seed) << error;
    EXPECT_EQ(seed->Rewritten(""), text);
    // An address is replaced where the string begins with the base and then ends or goes on with a
    // slash. So "b" changes, while "c" with its longer port and "d" with words in front stay. The
    // other bytes, spacing included, are kept.
    EXPECT_EQ(seed->Rewritten("https://cdn.example.com"),
              R"({"a": "https://cdn.example.com/Lumora/M.png", "b": "https://cdn.example.com",)"
              R"( "c": "http://127.0.0.1:84701/x", "d": "see http://127.0.0.1:8470/x"})");

    // No value means the base is refused. Trailing slashes are dropped because the rest of an
    // address brings its own: "/content//" becomes "/content". A quote or backslash would break
    // the JSON string the base is written into. The empty base is refused here, though Rewritten
    // takes it as "change nothing".
    const std::vector<std::pair<std::string, std::optional<std::string>>> bases = {
        {"https://cdn.example.com/", "https://cdn.example.com"},
        {"http://10.0.0.2:8080/content//", "http://10.0.0.2:8080/content"},
        {"HTTPS://cdn.example.com", std::nullopt},
        {"ftp://cdn.example.com", std::nullopt},
        {"https://cdn.example.com/a\"b", std::nullopt},
        {"https://cdn.example.com/a b", std::nullopt},
        {"https://cdn.example.com/a\\b", std::nullopt},
        {"cdn.example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [base, want] : bases) EXPECT_EQ(CourseSeed::NormaliseBase(base), want) << base;
}

}  // namespace
}  // namespace Lumora::Server
