#pragma once

#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace Lumora::Testing {

// A screen or training entered under the running shell (toast, panel stack, scene switcher), the splash taken away so
// taps reach the scene. Built-in resources come from a folder of the test's own holding a scene table of `rows` (the
// JSON objects of the rows, comma-separated: the group registers at its rows' paths); a test adds built-in texts
// with WriteResource or copies the shipped ones with UseShipped. Header only, like ShellProbe: only suites that link
// the app's scripts include it.
class ShellScreenTest : public SceneTest {
protected:
    ShellScreenTest(Stage stage, std::string rows) : SceneTest(std::move(stage)), _rows(std::move(rows)) {}

    void SetUp() override {
        _shippedRoot = Engine::BuiltinResources::Root();
        Engine::BuiltinResources::SetRoot(_resources.Str());
        std::filesystem::create_directories(_resources.Path() / "Tables");
        std::filesystem::create_directories(_resources.Path() / "TextData");
        std::ofstream(_resources.Path() / "Tables" / "NativeSceneConfig.json") << "{\"Configs\":[" << _rows << "]}";
        SceneTest::SetUp();
        BuildShell();
        Step();  // the shell's start
        // The splash would take every tap for its first seconds.
        if (Engine::GameObject* splash = HotUpdateCtr::Instance->System->PowerOn.Get()) {
            Engine::DestroyImmediate(splash);
        }
    }

    void TearDown() override {
        SceneTest::TearDown();
        Engine::BuiltinResources::SetRoot(_shippedRoot);
    }

    // A built-in resource at `path` below the test's folder ("TextData/RasterSetData").
    void WriteResource(const std::string& path, const std::string& bytes) {
        const auto file = _resources.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The resource as the app ships it.
    void UseShipped(const std::string& path) {
        const auto file = _resources.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(_shippedRoot) / path, file,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static std::string Toast() { return ShellProbe::Toast(); }
    static size_t PanelsOnStack() { return ShellProbe::PanelsOnStack(); }

private:
    std::string _rows;
    TempDir _resources;
    std::string _shippedRoot;
};

}  // namespace Lumora::Testing
