/*
 * Runs the raster screen under the shell with a scripted HTTP client in place of the real one.
 * Set-up starts the shell first, because the client needs its main loop, and then makes the client
 * the current one; tear-down goes the opposite way. A test hands list text to the manager or the
 * cache file, enters the scene, and reads names back from the visible slots.
 */
#include "Tests/HotUpdate/Enlightenment/RasterSet/RasterSetTest.h"

#include "Engine/Net/IHttpClient.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetScenes.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Scripts/Tools/UtilityTool.h"

#include <nlohmann/json.hpp>

namespace Lumora::Testing {

namespace {

const char* const kRow = R"({"ChinaSceneName":"光栅选择","SceneName":"RasterSet","PackageName":"RasterSet",
    "SceneFilePath":"RasterSet.scene","SubcontractingName":"RasterSet","type":"Enlightenment"})";

}  // namespace

RasterSetTest::RasterSetTest() : ShellScreenTest({.Register = RegisterRasterSetScenes}, kRow) {}

void RasterSetTest::SetUp() {
    ShellScreenTest::SetUp();
    UtilityTool::FileUtility::CreateDirectory(PathStatic::PersistentDataPath::TEXTFILE());
    Http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
    Engine::IHttpClient::SetCurrent(Http.get());
}

void RasterSetTest::TearDown() {
    // The current client is a plain pointer, so it is cleared before the client is destroyed, and
    // both happen before the shell goes down.
    Engine::IHttpClient::SetCurrent(nullptr);
    Http.reset();
    ShellScreenTest::TearDown();
}

void RasterSetTest::Open() {
    Enter(RasterSetScenes::kRasterSet);
    Step();  // the controller's start draws the list
}

RasterSetView& RasterSetTest::View() {
    return *UiDriver::Find(RasterPaths::Root)->GetComponent<RasterSetView>();
}

std::string RasterSetTest::ListText(const std::vector<std::pair<std::string, std::vector<std::string>>>& types) {
    // Starting from an explicit array makes an empty argument give {"RasterList":[]} instead of a
    // null value.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [type, names] : types) list.push_back({{"RasterType", type}, {"RasterName", names}});
    return nlohmann::json{{"RasterList", list}}.dump();
}

std::vector<std::string> RasterSetTest::ShownNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < RasterSetView::kPageSize; ++i) {
        if (UiDriver::Shown(RasterPaths::Slot(i))) names.push_back(Ui().TextOf(RasterPaths::Slot(i) + "/TextName"));
    }
    return names;
}

std::string RasterSetTest::CachePath() {
    return UtilityTool::PathUtility::Combine(PathStatic::PersistentDataPath::TEXTFILE(), "RasterSetData.txt");
}

}  // namespace Lumora::Testing
