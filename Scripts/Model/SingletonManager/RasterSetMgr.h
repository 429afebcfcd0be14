#pragma once

#include "Scripts/Tools/Singleton.h"

#include <memory>
#include <string>
#include <vector>

// The raster list the raster selection screen shows: raster names grouped by type, read once per process at start-up
// from the text-file cache, else downloaded from the content server, with the built-in copy standing in for a text
// that cannot be read. An "all" entry ("全部数据", every name type by type) follows the types.
class RasterSetMgr : public Singleton<RasterSetMgr> {
public:
    struct Raster {
        std::string RasterType;
        std::vector<std::string> RasterName;
    };

    static inline const std::string AllType = "全部数据";
    static inline const std::string LoadName = "获取光栅配置";
    static inline const std::string ReadError = "读取光栅数据失败：";

    // The list's address on the content server.
    static std::string RasterUrl();

    // Starts loading the list: the cached file when there is one (never compared with the server's), else the
    // download, which caches it. A download that does not finish leaves the list empty for the process.
    void InitRasterConfig();
    // Reads a list text and appends the "all" entry. A text that cannot be read is logged, the built-in text read
    // instead (once: a broken built-in text leaves the list empty), and false returned.
    bool GetJsonData(const std::string& text);

    const std::vector<Raster>& RasterList() const { return _rasterList; }
    // The names of entry `index`; none for an index outside the list (still loading, failed, or a shorter list).
    const std::vector<std::string>& NamesAt(int index) const;

private:
    bool Read(const std::string& text, bool builtIn);
    void ReadCached(const std::string& path, const std::string& text);

    std::vector<Raster> _rasterList;
    // The download's continuation lives with this manager: a manager replaced by the static reset drops it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
