#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color32.h"
#include "Engine/Net/FakeHttpClient.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueCourseItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueModuleItem.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueTrainCourse.h"
#include "HotUpdate/Enlightenment/Catalogue/CatalogueView.h"
#include "Tests/ServerSupport/LoopbackAppServers.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/TempDir.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A catalogue on screen under the real shell, with a scene table of the five catalogue rows as shipped plus a
// stand-in scene for every course scene the shipped seed names (and the relaxation player), each recording when
// it was built. The network is either the real backend and content server on a loopback port, serving a seed the
// test gives and the packages of all those scenes, with a test user logged in by password (UseBackend), or a
// scripted fake (UseFake).
class CatalogueTest : public SceneTest {
protected:
    using Json = nlohmann::ordered_json;

    CatalogueTest();

    static constexpr const char* kPhone = "13900000001";
    static constexpr const char* kPassword = "catalogue-test-pw";

    void SetUp() override;
    void TearDown() override;

    // The shipped seed with its content address moved to the test server's.
    std::string ShippedSeed() const;
    // Starts the backend and content server on `seedText` (its media URLs under Base()), serves a picture for every
    // .png URL of the seed, publishes the packages and logs the test user in.
    void UseBackend(const std::string& seedText);
    // A scripted network; someone is logged in with a made-up token.
    Engine::FakeHttpClient& UseFake();

    // "http://127.0.0.1:PORT" of the test server.
    std::string Base() const { return _base; }
    std::string Media(const std::string& path) const { return _base + "/Lumora/Texture/Test/" + path; }

    // Seed pieces. Media arguments are file names under Media(); empty stays empty.
    Json Course(int id, const std::string& name, const std::string& sceneName, int type = 2, bool video = true,
                bool picture = true) const;
    Json Module(const std::string& name, std::vector<Json> courses) const;
    static std::string Seed(const std::vector<std::pair<int, std::vector<Json>>>& catalogues);
    // A whole course list reply, as the backend sends it.
    static std::string Reply(const std::vector<Json>& modules);

    // Enters the catalogue the way the app does, through the scene switcher, and waits for its list to show.
    bool Enter(const CatalogueInfo& catalogue);
    // Loads the catalogue's scene directly (no package); the list, if any, arrives in later frames.
    bool Load(const CatalogueInfo& catalogue);
    // True once a course list has arrived in the open catalogue and its grid is laid out again.
    bool GridReady() const;
    bool SceneLoaded(const std::string& scene) { return ShellProbe::Entered(Rt(), scene); }

    // The open catalogue's parts.
    CatalogueView* View() const;
    std::string ViewPath() const { return "Catalogue/" + _open->ViewName; }
    std::string CellPath(int i) const { return ViewPath() + "/ModuleScroll/ModuleContent/Module" + std::to_string(i); }
    std::string CardPath(int i) const {
        return ViewPath() + "/TrainCourse/Body/CourseScroll/CourseContent/Course" + std::to_string(i);
    }
    Engine::GameObject* Grid() const;
    Engine::GameObject* Cards() const;
    // The children of a list shown now, in order, by their item's name text.
    std::vector<std::string> ShownNames(Engine::GameObject* list) const;
    bool Shown(const std::string& path) const { return UiDriver::Shown(path); }
    // The colour of the picture the test server serves at `url` (each URL its own).
    static Engine::Color32 ColourOf(const std::string& url);
    // The image at `path` shows the picture downloaded from `url`.
    static bool ShowsPictureOf(const std::string& path, const std::string& url);

    // Scenes the stand-ins built, and whether the training timer was already counting when each was built.
    std::vector<std::string> Built;
    std::vector<bool> TimerAtBuild;

private:
    void WriteSceneTable();
    void LogIn();

    TempDir _dir;
    std::string _oldResources;
    std::string _base;
    int _port = 0;
    std::vector<std::string> _courseScenes;
    std::unique_ptr<LoopbackAppServers> _servers;
    std::unique_ptr<Engine::FakeHttpClient> _fake;
    const CatalogueInfo* _open = &CatalogueInfo::Amblyopiatrics();
};

}  // namespace Lumora::Testing
