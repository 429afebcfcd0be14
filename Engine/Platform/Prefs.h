#pragma once

#include "Engine/Platform/Preferences.h"

#include <string>

namespace Engine {

// Process-wide access to the app's preferences. With no instance set, calls go to a process-wide
// in-memory store, so tests and tools that never open a file still work.
class Prefs {
public:
    // Not owned; pass nullptr to return to the in-memory store. The caller keeps the instance alive
    // for as long as it is set.
    static void SetInstance(Preferences* instance);
    static Preferences& Instance();

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace Engine
