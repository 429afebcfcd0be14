/*
 * Keeps one shared table of scene entries that registration fills and lookups scan in order; an
 * entry's build index stays equal to its position, because entries are replaced in place, appended
 * or cleared together.
 */
#include "Engine/Core/Scene.h"

namespace Engine {
namespace {
std::vector<SceneRegistry::Entry>& Table() {
    // Built on first call, so registration during static initialization finds it ready.
    static std::vector<SceneRegistry::Entry> entries;
    return entries;
}

std::string_view FileStem(std::string_view path) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // Searched after the folders are cut: "a.b/Main.v2.scene" gives "Main.v2".
    size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}
}  // namespace

int SceneRegistry::Register(std::string name, std::string path, SceneBuilder builder) {
    auto& t = Table();
    for (auto& e : t) {
        if (e.name == name) {
            e.path = std::move(path);
            e.builder = std::move(builder);
            return e.buildIndex;
        }
    }
    int index = static_cast<int>(t.size());
    // Growth may move the entries, invalidating pointers Find returned earlier.
    t.push_back(Entry{std::move(name), std::move(path), index, std::move(builder)});
    return index;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view nameOrPath) {
    for (auto& e : Table()) {
        if (e.name == nameOrPath || e.path == nameOrPath) return &e;
    }
    // A separate pass, so an exact match anywhere beats an earlier entry's stem.
    for (auto& e : Table()) {
        if (FileStem(e.path) == nameOrPath) return &e;
    }
    return nullptr;
}

const std::vector<SceneRegistry::Entry>& SceneRegistry::Entries() {
    return Table();
}

void SceneRegistry::Clear() {
    Table().clear();
}

}  // namespace Engine
