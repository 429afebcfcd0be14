/*
 * Converts between Unix seconds and the fixed 29-character HTTP date, in UTC both ways. Format
 * lets the C library split the time and writes the English names itself. Parse reads every field
 * from a fixed position, refuses text that departs from the layout, and joins the fields again
 * with timegm. Neither keeps state, so both can run on several threads at once.
 */
#include "Server/Http/HttpDate.h"

#include <cstdio>
#include <ctime>

namespace Lumora::Server {

std::string HttpDate::Format(std::int64_t unixSeconds) {
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // The reentrant form writes into `parts` instead of a buffer shared by all threads. For
    // 784111777 it gives tm_mon 10 and tm_year 94, printed as "Nov" and 1994.
    gmtime_r(&time, &parts);
    char text[40];
    // strftime's names follow the locale; these must be the English ones whatever it is.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                  kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::optional<std::int64_t> HttpDate::Parse(std::string_view text) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
    // Takes digits only, so a sign or a space fails. The length check above keeps all positions in
    // range.
    auto number = [&](size_t at, size_t digits, int& out) {
        out = 0;
        for (size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    std::tm parts{};
    size_t month = kMonths.find(text.substr(8, 3));
    // A match must start on a multiple of 3: "Nov" is found at 30, month 10, while "anF" at 1 is
    // no month.
    if (month == std::string_view::npos || month % 3 != 0) return std::nullopt;
    parts.tm_mon = static_cast<int>(month / 3);
    int year = 0;
    if (!number(5, 2, parts.tm_mday) || !number(12, 4, year) || !number(17, 2, parts.tm_hour) ||
        !number(20, 2, parts.tm_min) || !number(23, 2, parts.tm_sec) || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':') {
        return std::nullopt;
    }
    parts.tm_year = year - 1900;
    if (parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 || parts.tm_min > 59 || parts.tm_sec > 60) {
        return std::nullopt;
    }
    // timegm reads the fields as UTC, where mktime would apply the local time zone.
    return static_cast<std::int64_t>(timegm(&parts));
}

}  // namespace Lumora::Server
