#pragma once

class CatalogueView;

// The backend call every catalogue makes when it starts.
class CatalogueRequest {
public:
    CatalogueRequest() = delete;

    // Asks for the course list of catalogue `type`; the reply goes to CourserMgr, then into `view`'s grid while
    // the view still lives. Failures are the backend client's boxes and toasts; the grid then stays as it is.
    static void PostCourseModuleList(int type, CatalogueView* view);

    static inline const char* const Name = "视力课程";
};
