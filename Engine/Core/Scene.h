#pragma once

#include "Engine/Core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

// Where a scene builder takes its pictures, clips and tables by name (an asset package, or nothing).
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    virtual bool Has(std::string_view name) const = 0;
    // The bytes of a named asset, or nullptr when the source does not hold it.
    virtual std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view name) const = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: its root objects in order and the asset source its builder used.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex, uint64_t id)
        : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex), _id(id) {}

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    int BuildIndex() const { return _buildIndex; }
    uint64_t Id() const { return _id; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootGameObjects() const { return _roots; }
    int RootCount() const { return static_cast<int>(_roots.size()); }

    const IAssetSource* Assets() const { return _assets.get(); }
    void SetAssets(std::shared_ptr<const IAssetSource> assets) { _assets = std::move(assets); }

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;
    std::string _name;
    std::string _path;
    int _buildIndex;
    uint64_t _id;
    bool _loaded = false;
    bool _unloading = false;
    std::vector<GameObject*> _roots;
    std::shared_ptr<const IAssetSource> _assets;
};

// The build list: every scene the app can load, keyed by name and by path, in registration order.
class SceneRegistry {
public:
    struct Entry {
        std::string name;
        std::string path;
        int buildIndex;
        SceneBuilder builder;
    };

    // Registers (or replaces) a builder. Several names may share one builder: a game's mode is the scene name.
    static int Register(std::string name, std::string path, SceneBuilder builder);
    // By scene name, by path, or by the path's file name without extension.
    static const Entry* Find(std::string_view nameOrPath);
    static const std::vector<Entry>& Entries();
    static void Clear();
};

// Scene loading in progress, for loads asked with LoadSceneAsync. The load happens at the end of a frame;
// while activation is not allowed it waits at progress 0.9.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool v) { _allowActivation = v; }
    Event<AsyncOperation&> Completed;

private:
    friend class Runtime;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
};

}  // namespace Engine
