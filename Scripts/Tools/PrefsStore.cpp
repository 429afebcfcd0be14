/*
 * Forwards each call to the engine's preferences store and keeps no state or cache. Reads without
 * a default supply 0, 0.0 or an empty string, so a missing key looks the same as one holding that
 * value; HasKey tells the two apart.
 */
#include "Scripts/Tools/PrefsStore.h"

#include "Engine/Platform/Prefs.h"

void PrefsStore::SetInt(const std::string& key, int value) {
    Engine::Prefs::SetInt(key, value);
}
int PrefsStore::GetInt(const std::string& key) {
    return Engine::Prefs::GetInt(key, 0);
}
int PrefsStore::GetInt(const std::string& key, int defaultValue) {
    return Engine::Prefs::GetInt(key, defaultValue);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    Engine::Prefs::SetFloat(key, value);
}
float PrefsStore::GetFloat(const std::string& key) {
    return Engine::Prefs::GetFloat(key, 0.0f);
}
float PrefsStore::GetFloat(const std::string& key, float defaultValue) {
    return Engine::Prefs::GetFloat(key, defaultValue);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Engine::Prefs::SetString(key, value);
}
std::string PrefsStore::GetString(const std::string& key) {
    return Engine::Prefs::GetString(key, "");
}
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Engine::Prefs::GetString(key, defaultValue);
}
bool PrefsStore::HasKey(const std::string& key) {
    return Engine::Prefs::HasKey(key);
}
void PrefsStore::DeleteKey(const std::string& key) {
    Engine::Prefs::DeleteKey(key);
}
// Clears the whole store, including keys that other code writes straight through Engine::Prefs,
// such as the best scores.
void PrefsStore::DeleteAll() {
    Engine::Prefs::DeleteAll();
}
