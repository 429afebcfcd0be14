#pragma once

#include "Engine/Core/Scene.h"
#include "Tests/Support/SceneTest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// The two reading games entered with a small package of their own: a text table whose Chinese texts at difficulty 0
// are two characters long (so every deal is the text reversed), and a character pool chosen by the test.
class TextGamesTest : public SceneTest {
protected:
    TextGamesTest();
    void SetUp() override;

    // A package holding "TL_Item.txt" (the fixture table) and "HanZi.txt".
    static std::shared_ptr<const Engine::IAssetSource> Package(const std::string& hanZi = "甲乙丙丁戊己庚辛");
    void EnterWith(const std::string& scene, const std::string& hanZi = "甲乙丙丁戊己庚辛");

    static const char* const kTable;
};

}  // namespace Lumora::Testing
