/*
 * Replaces the shared course list with each new reply.
 */
#include "HotUpdate/Enlightenment/Catalogue/CourserMgr.h"

#include "Engine/Core/Log.h"

#include <exception>

void CourserMgr::InitCourseModuleList(std::string_view text) {
    try {
        _courseResult = ::CourseResult::FromReply(text);
    } catch (const std::exception& e) {
        // A throw skips the assignment above, so the previous list is still here to clear.
        _courseResult = {};
        Engine::Log::Error(std::string("视力课程列表无法解析:") + e.what());
    }
}
