/*
 * Fills the process-wide acuity history; each readable reply replaces the former list, even with
 * an empty one.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestMgr.h"

#include "Engine/Core/Log.h"

void VisualTestMgr::InitVisualTestRecord(std::string_view json) {
    auto data = VisualTestConfig::VisualVisualTestData::FromJson(json);
    if (!data) {
        Engine::Log::Error("视力自测记录：回复无法读取");
        return;
    }
    _visualTestDataList = std::move(data->result);
}
