/*
 * Checks that BuiltinResources reads text and JSON tables below a root folder and gives an empty
 * result for missing, malformed or outside paths. The root is shared by the whole process, so the
 * fixture points it at a temporary folder and puts it back afterwards.
 */
#include "Engine/Assets/BuiltinResources.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using Engine::BuiltinResources;

namespace {

struct Row {
    std::string name;
    int count = 0;
};
// nlohmann finds this by argument-dependent lookup, so it must stay in Row's namespace. Absent
// keys take defaults: {"name":"b"} gives count 0.
void from_json(const nlohmann::json& j, Row& r) {
    r.name = j.value("name", "");
    r.count = j.value("count", 0);
}

class BuiltinResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before SetRoot replaces it, for TearDown to restore.
        _old = BuiltinResources::Root();
        BuiltinResources::SetRoot(_dir.Str());
        std::filesystem::create_directories(_dir.Path() / "Tables");
        std::filesystem::create_directories(_dir.Path() / "TextData");
        Write("Tables/Rows.json", R"([{"name":"a","count":1},{"name":"b"}])");
        Write("Tables/Bad.json", R"([{"name":)");
        Write("TextData/Names", "甲,乙,丙");
    }
    void TearDown() override { BuiltinResources::SetRoot(_old); }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(_dir.Path() / rel, std::ios::binary) << text;
    }
    Lumora::Testing::TempDir _dir;
    std::string _old;
};

TEST_F(BuiltinResourcesTest, TablesLoadByPathWithoutExtensionIntoRecords) {
    auto rows = BuiltinResources::LoadJson<std::vector<Row>>("Tables/Rows");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].name, "b");
    EXPECT_EQ((*rows)[1].count, 0);
    EXPECT_EQ(BuiltinResources::ReadText("TextData/Names").value_or(""), "甲,乙,丙");
}

TEST_F(BuiltinResourcesTest, MissingMalformedAndEscapingPathsGiveNothing) {
    EXPECT_FALSE(BuiltinResources::LoadJson<std::vector<Row>>("Tables/Nope"));
    EXPECT_FALSE(BuiltinResources::LoadJson<std::vector<Row>>("Tables/Bad"));
    EXPECT_FALSE(BuiltinResources::ReadText("../outside"));
    // This file exists on Unix systems, so an empty result there comes from refusing the absolute
    // path.
    EXPECT_FALSE(BuiltinResources::ReadText("/etc/passwd"));
}

}  // namespace
