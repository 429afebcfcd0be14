#pragma once

#include "HotUpdate/Enlightenment/Catalogue/CourseResult.h"
#include "Scripts/Tools/Singleton.h"

#include <string_view>

// The course list of the catalogue opened last. The five catalogues share it: each one's reply replaces it.
class CourserMgr : public Singleton<CourserMgr> {
public:
    const ::CourseResult& CourseResult() const { return _courseResult; }

    // Keeps the reply's `data`. A reply that cannot be read leaves an empty list (and says so in the log), so a
    // catalogue never shows the list another catalogue left behind.
    void InitCourseModuleList(std::string_view text);

private:
    ::CourseResult _courseResult;
};
