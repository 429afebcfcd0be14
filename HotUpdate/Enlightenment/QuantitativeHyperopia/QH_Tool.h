#pragma once

#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Data.h"

#include <string>
#include <vector>

// The drill's tables, the optotype's size and the stored history.
class QH_Tool {
public:
    QH_Tool() = delete;

    static inline const std::string HistoryKey = "QH_HistoryData";
    // Where an unreadable history is kept before a new drill replaces it.
    static inline const std::string UnreadableHistoryKey = "QH_HistoryDataUnreadable";
    static constexpr int kMaxHistory = 200;

    // The decimal acuity of a line caption, 0 for any other caption.
    static float GetEyeDate(const std::string& caption);
    // The pictures of a line, 0 for any other caption.
    static int GeTLoadNumber(const std::string& caption);
    // The screen distance in centimetres (100 for any other caption).
    static float GetDistanceDate(const std::string& caption);
    // The automatic interval in seconds of a chart version, 0 for any other index.
    static float GetSkinTime(int version);
    static std::string GetSkinName(int version);
    // The side of the optotype picture in interface units.
    static float GetEyeSizeTexture(const QH_Data& data);
    // Now, as "MM/dd HH:mm ".
    static std::string GetDateTime();
    // Puts `datas` in front of the stored history, at most kMaxHistory records in all.
    static void SetHistoryData(const std::vector<QH_Data>& datas);
    // The stored records; none when nothing is stored or the text does not read (logged).
    static std::vector<QH_Data> GetHistoryData();
};
