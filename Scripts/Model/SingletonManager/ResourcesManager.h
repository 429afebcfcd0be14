#pragma once

#include "Engine/Assets/BuiltinResources.h"
#include "Scripts/Tools/Singleton.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

// How a built-in resource of type T is read: JSON tables into records by default, text as is.
template <class T>
struct BuiltinLoader {
    static std::shared_ptr<T> Load(const std::string& path) {
        auto record = Engine::BuiltinResources::LoadJson<T>(path);
        return record ? std::make_shared<T>(std::move(*record)) : nullptr;
    }
};

template <>
struct BuiltinLoader<std::string> {
    static std::shared_ptr<std::string> Load(const std::string& path) {
        auto text = Engine::BuiltinResources::ReadText(path);
        return text ? std::make_shared<std::string>(std::move(*text)) : nullptr;
    }
};

// Built-in resources by path, each read once until the next global reset. A missing resource is remembered
// as missing; a path first read as one type gives nothing when asked for as another.
class ResourcesManager : public Singleton<ResourcesManager> {
public:
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto it = _resourceDict.find(path);
        if (it != _resourceDict.end()) {
            if (it->second.type != std::type_index(typeid(T))) return nullptr;
            return std::static_pointer_cast<T>(it->second.object);
        }
        std::shared_ptr<T> loaded = BuiltinLoader<T>::Load(path);
        _resourceDict.emplace(path, Entry{std::type_index(typeid(T)), loaded});
        return loaded;
    }

    void ClearResourecrs() { _resourceDict.clear(); }
    size_t CachedCount() const { return _resourceDict.size(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::unordered_map<std::string, Entry> _resourceDict;
};
