#pragma once

#include "Engine/Net/FakeHttpClient.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetView.h"
#include "Tests/Support/ShellScreenTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

namespace RasterPaths {
inline const std::string Root = "RasterSetCanvas/RasterSet";
inline const std::string Page = Root + "/Pager/TextPageNumber";
inline const std::string Next = Root + "/Pager/ButNext";
inline const std::string Previous = Root + "/Pager/ButPrevious";
inline std::string Type(int index) {
    return Root + "/Types/" + std::to_string(index);
}
inline std::string Slot(int index) {
    return Root + "/RasterList/Item" + std::to_string(index);
}
}  // namespace RasterPaths

// The raster screen under the shell with a scripted HTTP client; the raster list is whatever a test reads into the
// manager (or loads as the start-up does).
class RasterSetTest : public ShellScreenTest {
protected:
    RasterSetTest();

    void SetUp() override;
    void TearDown() override;

    void Open();
    static RasterSetView& View();
    // A list text of the given types ({"A", {"a1", "a2"}}...).
    static std::string ListText(const std::vector<std::pair<std::string, std::vector<std::string>>>& types);
    // The names the slots show, in slot order.
    std::vector<std::string> ShownNames() const;
    // Where the start-up caches the list.
    static std::string CachePath();

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

}  // namespace Lumora::Testing
