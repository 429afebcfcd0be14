/*
 * Forwards each static call to the Preferences object that Instance picks at that moment: the one
 * set through SetInstance, or the in-memory fallback. Values are not copied between the two when
 * the instance changes.
 */
#include "Engine/Platform/Prefs.h"

#include <atomic>
#include <memory>

namespace Engine {
namespace {

// The release store and acquire load let a thread that sees the pointer also see the setup done
// before SetInstance.
std::atomic<Preferences*> g_current{nullptr};

// Created on first use, once even with several threads, and kept until exit, so its values survive
// a switch to another instance and back.
Preferences& Fallback() {
    static std::unique_ptr<Preferences> store = Preferences::OpenInMemory();
    return *store;
}

}  // namespace

void Prefs::SetInstance(Preferences* instance) {
    g_current.store(instance, std::memory_order_release);
}

Preferences& Prefs::Instance() {
    Preferences* current = g_current.load(std::memory_order_acquire);
    return current ? *current : Fallback();
}

int Prefs::GetInt(const std::string& key, int def) {
    return Instance().GetInt(key, def);
}
void Prefs::SetInt(const std::string& key, int value) {
    Instance().SetInt(key, value);
}
float Prefs::GetFloat(const std::string& key, float def) {
    return Instance().GetFloat(key, def);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Instance().SetFloat(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return Instance().GetString(key, def);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Instance().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Instance().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Instance().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Instance().DeleteAll();
}
void Prefs::Save() {
    Instance().Save();
}

}  // namespace Engine
