#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Tools/OtherTool.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

Engine::ProtectedStorage* s_storage = nullptr;
std::unique_ptr<Engine::ProtectedStorage> s_ownStorage;
bool s_ownStorageFailed = false;

Engine::StaticResetEntry s_reset([] {
    s_storage = nullptr;
    s_ownStorage.reset();
    s_ownStorageFailed = false;
});

// A field of a reply record: text as it is, a number as its decimal text, anything else empty.
std::string TextField(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return {};
}

}  // namespace

std::optional<LoginRegistMgr::LoginRegistData> LoginRegistMgr::LoginRegistData::Read(std::string_view replyText) {
    const nlohmann::json json = nlohmann::json::parse(replyText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return std::nullopt;
    LoginRegistData reply;
    LoginRegistResult& r = reply.data;
    // The token only as text: a number there is no token the backend issued.
    if (auto token = data->find("token"); token != data->end() && token->is_string())
        r.token = token->get<std::string>();
    r.uid = TextField(*data, "uid");
    r.phone = TextField(*data, "phone");
    r.name = TextField(*data, "name");
    r.gender = TextField(*data, "gender");
    r.age = TextField(*data, "age");
    r.headImg = TextField(*data, "headImg");
    r.nickName = TextField(*data, "nickName");
    return reply;
}

std::string LoginRegistMgr::MyUserInfoGameStatic::ToJson() const {
    nlohmann::ordered_json json;
    json["Token"] = Token;
    json["Phone"] = Phone;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<LoginRegistMgr::MyUserInfoGameStatic> LoginRegistMgr::MyUserInfoGameStatic::Read(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto token = json.find("Token");
    if (token == json.end() || !token->is_string() || token->get<std::string>().empty()) return std::nullopt;
    MyUserInfoGameStatic saved;
    saved.Token = token->get<std::string>();
    if (auto phone = json.find("Phone"); phone != json.end() && !phone->is_null()) {
        if (!phone->is_string()) return std::nullopt;
        saved.Phone = phone->get<std::string>();
    }
    return saved;
}

void LoginRegistMgr::SetProtectedStorage(Engine::ProtectedStorage* storage) {
    s_storage = storage;
}

Engine::ProtectedStorage* LoginRegistMgr::Storage() {
    if (s_storage) return s_storage->IsOpen() ? s_storage : nullptr;
    if (!s_ownStorage && !s_ownStorageFailed) {
        auto store = std::make_unique<Engine::ProtectedStorage>();
        if (store->Open(Engine::Device::Current().PersistentDataPath())) {
            s_ownStorage = std::move(store);
        } else {
            // Asked once: the reason is in the log, and the login then lasts for this process only.
            s_ownStorageFailed = true;
        }
    }
    return s_ownStorage.get();
}

LoginRegistMgr::LoginRegistMgr() {
    Engine::ProtectedStorage* storage = Storage();
    std::optional<std::string> text = storage ? storage->Get(SavedLoginKey) : std::nullopt;
    // An entry of the clear-text store (older installs kept it there) is moved into protected storage. It leaves
    // the preferences once protected storage holds a login (or it is unreadable); while the move fails it stays
    // where it is, so a store that cannot be opened today does not log the user out for good.
    if (Engine::Prefs::HasKey(SavedLoginKey)) {
        const std::string clear = Engine::Prefs::GetString(SavedLoginKey);
        bool drop = text.has_value() || !MyUserInfoGameStatic::Read(clear);
        if (!text) {
            text = clear;
            if (!drop) {
                drop = storage && storage->Set(SavedLoginKey, clear);
                if (!drop) Engine::Log::Warning("the saved login could not be moved into protected storage");
            }
        }
        if (drop) Engine::Prefs::DeleteKey(SavedLoginKey);
    }
    if (!text) return;
    std::optional<MyUserInfoGameStatic> saved = MyUserInfoGameStatic::Read(*text);
    if (!saved) {
        Engine::Log::Warning("the saved login cannot be read; it is deleted and nobody is logged in");
        if (storage) storage->Delete(SavedLoginKey);
        return;
    }
    GameStatic::User_token = saved->Token;
    GameStatic::User_phone = saved->Phone;
    GameStatic::IsLogin = true;
}

bool LoginRegistMgr::InitLoginRegist(const std::string& replyText) {
    std::optional<LoginRegistData> reply = LoginRegistData::Read(replyText);
    if (!reply || reply->data.token.empty()) {
        // A reply the envelope check let through (code 0 or 200) but that carries no login.
        std::string msg;
        const nlohmann::json json = nlohmann::json::parse(replyText, nullptr, false);
        if (json.is_object()) msg = TextField(json, "msg");
        OtherTool::TipWarning(msg.empty() ? LoginFailedTip : msg);
        return false;
    }
    GameStatic::User_token = reply->data.token;
    GameStatic::User_phone = reply->data.phone;
    GameStatic::IsLogin = true;
    const MyUserInfoGameStatic saved{reply->data.token, reply->data.phone};
    Engine::ProtectedStorage* storage = Storage();
    if (!storage || !storage->Set(SavedLoginKey, saved.ToJson())) {
        Engine::Log::Error("the login could not be saved; it lasts until the app is closed");
    }
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("HomePage");
    return true;
}

void LoginRegistMgr::DeleteMyUserInfoGameStatic() {
    GameStatic::IsLogin = false;
    GameStatic::User_token.clear();
    GameStatic::User_phone.clear();
    DeleteSavedLogin();
    if (SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->ClearObject();
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("LoginRegister");
}

void LoginRegistMgr::DeleteSavedLogin() {
    if (Engine::ProtectedStorage* storage = Storage()) storage->Delete(SavedLoginKey);
    Engine::Prefs::DeleteKey(SavedLoginKey);
}
