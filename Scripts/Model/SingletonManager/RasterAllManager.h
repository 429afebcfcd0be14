#pragma once

#include "Scripts/Model/Tables/RasterReceiveData.h"
#include "Scripts/Model/Tables/RasterTypeConfig.h"
#include "Scripts/Tools/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The raster rows, playlists and light-ball picture sets, read from the built-in tables once and kept for the
// process, so later training scenes choose their raster without reading them again.
class RasterAllManager : public Singleton<RasterAllManager> {
public:
    // Whether the raster text has given at least one row.
    bool IsOldAllRaster() const { return !_rasterReceiveDatas.empty(); }
    const std::vector<RasterReceiveData>& Rows() const { return _rasterReceiveDatas; }

    // Replaces the rows with those of `text`, one per line, in order. A line that cannot be read is skipped with a
    // warning naming its line number; empty lines are skipped quietly.
    void InitOldAllRaster(const std::string& text);
    // The first row carrying the display name; the default raster when none does.
    RasterReceiveData FindCNNameRaster(const std::string& cnName) const;
    // A row drawn uniformly; the default raster when there are no rows.
    RasterReceiveData RandomRaster() const;
    // A fresh record of the default raster (never added to the rows).
    static RasterReceiveData AcquiesceRaster();

    // The entries of the first playlist with that name, in play order; empty when no playlist has it.
    std::vector<RasterTypeConfig::OldRaster> NameFindOldRasterOrder(const std::string& name);
    // The light-ball entry with that pattern name, or none.
    std::optional<RasterTypeConfig::OutergBallRaster> NameFindOutergBallRaster(const std::string& name);

    // Vector-animated rasters by display name (GameStatic::RasterCNName); nothing draws them yet.
    std::optional<std::string> IsRasterJson() const;
    void AddRasterJson(const std::string& json);
    static std::string RandomRasterCNName();
    void ClearRaster();

private:
    // The table record through the resource cache; none (logged by the loader) when it is missing or broken.
    static std::shared_ptr<RasterTypeConfig> TypeConfig();

    std::vector<RasterReceiveData> _rasterReceiveDatas;
    std::vector<RasterTypeConfig::OldRasterOrder> _oldRasterOrderConfigs;
    std::vector<RasterTypeConfig::OutergBallRaster> _outergBallConfigs;
    std::map<std::string, std::string> _rasterJsonDict;
};
