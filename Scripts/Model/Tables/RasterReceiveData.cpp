/*
 * Turns one comma-separated line of the raster text into a checked row. The line is cut into
 * trimmed views of the caller's text, then the field count and the names are tested, then the type
 * and the speed. The first test that fails ends the parse with its reason, so a returned row has
 * passed them all.
 */
#include "Scripts/Model/Tables/RasterReceiveData.h"

#include "Scripts/Model/Tables/RasterTypeConfig.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars stops at the first character it cannot use and reports no error for that, so the
    // end check is what refuses "3x", or "2.5" for the integer type.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<RasterReceiveData> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<RasterReceiveData> RasterReceiveData::Parse(std::string_view line, std::string* why) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(
            Trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Empty fields count too: "a,b,1,2," gives five fields and is refused.
    if (fields.size() != 4) return Refuse(why, "需要4项，实际" + std::to_string(fields.size()) + "项");
    if (fields[0].empty() || fields[1].empty()) return Refuse(why, "光栅名称为空");

    RasterReceiveData row;
    row.RasterCNName = std::string(fields[0]);
    row.RasterName = std::string(fields[1]);
    RasterTypeConfig::SportsType type{};
    if (!ParseNumber(fields[2], row.RasterTypeID) || !RasterTypeConfig::ToSportsType(row.RasterTypeID, type)) {
        return Refuse(why, "类型不是0到8的整数:" + std::string(fields[2]));
    }
    // from_chars also reads "inf" and "nan" as floats, hence the finite check.
    if (!ParseNumber(fields[3], row.RasterSpeed) || !std::isfinite(row.RasterSpeed)) {
        return Refuse(why, "速度不是数字:" + std::string(fields[3]));
    }
    return row;
}
