/*
 * Replaces the whole record list from a JSON reply; an empty result array still counts as a list.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestMgr.h"

#include "Engine/Core/Log.h"

void FatigueTestMgr::InitSaveRivozoCase(std::string_view json) {
    auto data = FatigueTestConfig::MyopiaFatigueTestData::FromJson(json);
    if (!data) {
        Engine::Log::Error("视疲劳自测记录：回复无法读取");
        return;
    }
    _list = std::move(data->result);
}
