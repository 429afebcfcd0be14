/*
 * Declares static typed reads and writes over one shared preferences store; nothing is kept here,
 * so no object can be made.
 */
#pragma once

#include <string>

// One-call access to the preferences store, same keys and defaults as the store itself.
class PrefsStore {
public:
    PrefsStore() = delete;

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);
    // A caller that must tell a missing key from an empty value passes a default it never stores,
    // or asks HasKey.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};
