/*
 * Parses a reply into a temporary first, then moves its entries over the stored history in one
 * step.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestManager.h"

#include "Engine/Core/Log.h"

void AstigmatiTestManager::InitAstiData(std::string_view json) {
    auto data = AstigmatiTestConfig::AstiTestUserData::FromJson(json);
    if (!data) {
        Engine::Log::Error("散光自测记录：回复无法读取");
        return;
    }
    _userResults = std::move(data->result);
}
