/*
 * Gives the text game tests their surroundings: an in-memory package with a small text table and a
 * character pool, and a fixed random seed. EnterWith builds the package and enters the scene with
 * it, so a test can change the pool without touching files on disk.
 */
#include "Tests/HotUpdate/Enlightenment/TextGames/TextGamesTest.h"

#include "Engine/Core/Random.h"
#include "HotUpdate/Enlightenment/TextGames/TextGamesScenes.h"

namespace Lumora::Testing {
namespace {

class MemoryAssets : public Engine::IAssetSource {
public:
    explicit MemoryAssets(std::map<std::string, std::string> files) {
        for (auto& [name, text] : files) {
            // The bytes are copied once here and then shared with each reader as an immutable
            // buffer.
            _files[name] = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
        }
    }
    bool Has(std::string_view name) const override { return _files.contains(std::string(name)); }
    std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view name) const override {
        const auto it = _files.find(std::string(name));
        // A missing name gives null, not an empty buffer.
        return it == _files.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> _files;
};

}  // namespace

// Tests rely on the shape of this table: two texts at the easy level give the count 总2关, and the
// empty 算术 lists leave the equations to be generated.
const char* const TextGamesTest::kTable = R"({"Skin": [
  {"name": "汉字", "Difficulty": [
    {"name": "简单", "length": 2, "item": [{"name": "山水", "connet": "山和水", "provenance": "古诗"},
                                          {"name": "日月", "connet": "", "provenance": "古文"}]},
    {"name": "中等", "length": 3, "item": [{"name": "一二三"}, {"name": "四五六"}, {"name": "七八九"}]},
    {"name": "困难", "length": 5, "item": [{"name": "春眠不觉晓"}, {"name": "处处闻啼鸟"}]}]},
  {"name": "英语", "Difficulty": [
    {"name": "简单", "length": 2, "item": [{"name": "go", "connet": "去"}, {"name": "up", "connet": "上"}]},
    {"name": "中等", "length": 3, "item": [{"name": "cat", "connet": "猫"}]},
    {"name": "困难", "length": 5, "item": [{"name": "apple", "connet": "苹果"}]}]},
  {"name": "算术", "Difficulty": [{"name": "简单", "item": []}, {"name": "中等", "item": []},
                                  {"name": "困难", "item": []}]}]})";

TextGamesTest::TextGamesTest() : SceneTest({.Register = RegisterTextGamesScenes}) {}

void TextGamesTest::SetUp() {
    SceneTest::SetUp();
    // Seeded last, so whatever the base set-up does, a test starts from the same random state.
    Engine::Random::Seed(11);
}

std::shared_ptr<const Engine::IAssetSource> TextGamesTest::Package(const std::string& hanZi) {
    return std::make_shared<MemoryAssets>(
        std::map<std::string, std::string>{{"TL_Item.txt", kTable}, {"HanZi.txt", hanZi}});
}

void TextGamesTest::EnterWith(const std::string& scene, const std::string& hanZi) {
    Enter(scene, Package(hanZi));
}

}  // namespace Lumora::Testing
