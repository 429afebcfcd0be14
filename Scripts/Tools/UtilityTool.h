#pragma once

#include "Engine/Core/Format.h"
#include "Engine/Core/Random.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class AsyncOperation;
}

// The shared toolbox: small stateless functions in static groups.
class UtilityTool {
public:
    UtilityTool() = delete;

    // Dropdown filling, the SMS-code countdown and texture-to-sprite; defined in Scripts/Tools/UIUtility.h.
    class UIUtility;

    class PathUtility {
    public:
        PathUtility() = delete;
        // Every backslash replaced by "/".
        static std::string RegularPath(const std::string& path);
        // The text before the last "." anywhere in it (also in a folder part); unchanged without a ".".
        static std::string RemoveExtension(const std::string& str);
        // Joined with "/"; doubled or missing separators are not checked.
        static std::string Combine(const std::string& path1, const std::string& path2);
        static std::string Combine(const std::string& path1, const std::string& path2, const std::string& path3);
        static std::string Combine(const std::string& path1, const std::string& path2, const std::string& path3,
                                   const std::string& path4);
    };

    class StringUtility {
    public:
        StringUtility() = delete;

        // Composite formatting ("{0}", "{1,5}", "{0:F2}", culture-invariant). An empty format throws
        // std::invalid_argument, as do a bad placeholder and an index without an argument.
        template <class... Ts>
        static std::string Format(std::string_view format, const Ts&... args) {
            if (format.empty()) throw std::invalid_argument("Format: the format text is empty");
            return Engine::Format::Composite(format, {Engine::Format::Arg(args)...});
        }

        // `split` with every occurrence of `separator` removed.
        static std::string SplitSplice(const std::string& split, char separator);
        // The last `num` characters (UTF-8 code points) of `str`; all of it when it is shorter, "" for num <= 0.
        static std::string GetLastSubstring(const std::string& str, int num);
        // Whether the UTF-8 text holds a character from U+4E00 to U+9FA5.
        static bool ContainsChinese(const std::string& input);
        // Bytes as "{0:f2}B", "{0:f2}KB" or "{0:f2}MB".
        static std::string GetDisplaySize(float downloadSpeed);
        // K/M/B short number: 999 -> "999", 1500 -> "1.5K", 1234567 -> "1.23M", 2147483647 -> "2.147B".
        static std::string ToKMB(int number);
    };

    class FileUtility {
    public:
        FileUtility() = delete;

        // The file's text as UTF-8; "" when the file is missing.
        static std::string ReadAllText(const std::string& filePath);
        // The file's bytes; nullopt when the file is missing.
        static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& filePath);
        // Create the file's folder when missing, then replace the file. Failures throw std::system_error.
        static void WriteAllText(const std::string& filePath, const std::string& content);
        static void WriteAllBytes(const std::string& filePath, const std::vector<uint8_t>& data);
        static void CreateFileDirectory(const std::string& filePath);
        // Creates the folder (and its parents) unless a folder is already there. Throws when it cannot, also when
        // something that is not a folder sits at the path.
        static void CreateDirectory(const std::string& directory);
        // Deletes the folder with everything in it, after making it writable; nothing when it is missing.
        static void DeleteDirectory(const std::string& directory);
        // Throws std::filesystem::filesystem_error for a missing file or folder.
        static int64_t GetFileSize(const std::string& filePath);
        static int64_t GetFolderSize(const std::string& filePath);
        // "1023 B", "1.00 KB", "1.50 MB", "2.00 GB".
        static std::string FormatFileSize(int64_t bytes);
        // Deletes the files directly in the folder (sub-folders stay), logging each; logs instead of throwing.
        static void DeleteAllFilesInFolder(const std::string& path);
        static void SaveFileStream(const std::string& filePath, const std::string& fileName,
                                   const std::vector<uint8_t>& by);

        // Whether `path` lies strictly below `folder` once "." and ".." parts and symbolic links are resolved.
        // An empty path or folder is never inside. The guard of every cache write and delete.
        static bool IsInsideFolder(const std::string& path, const std::string& folder);
        // Writes `data` to `filePath` only when it names a file inside `folder`; the bytes go to a temporary file
        // first and replace the target in one rename, so a reader never sees a partial file. False when refused
        // or when the write failed (nothing is left behind then).
        static bool WriteAllBytesInside(const std::string& folder, const std::string& filePath,
                                        const std::vector<uint8_t>& data);
        // Deletes the file at `filePath` only when it lies inside `folder`. False when refused or not deleted.
        static bool DeleteFileInside(const std::string& folder, const std::string& filePath);
    };

    // Digests as lower-case hexadecimal text.
    class HashUtility {
    public:
        HashUtility() = delete;
        static std::string ToString(const std::vector<uint8_t>& hashBytes);

        static std::string StringSHA1(const std::string& str);
        static std::string BytesSHA1(const std::vector<uint8_t>& buffer);
        // Of the rest of the stream.
        static std::string StreamSHA1(std::istream& stream);
        // Throws std::system_error when the file cannot be opened or read.
        static std::string FileSHA1(const std::string& filePath);

        static std::string StringMD5(const std::string& str);
        static std::string BytesMD5(const std::vector<uint8_t>& buffer);
        static std::string StreamMD5(std::istream& stream);
        static std::string FileMD5(const std::string& filePath);
    };

    class StashUtility {
    public:
        StashUtility() = delete;

        // A new list with the items of `ts` in random order, every order equally likely (the engine's random
        // source); `ts` is left empty.
        template <class T>
        static std::vector<T> RandomSortA(std::vector<T>& ts) {
            std::vector<T> result;
            result.reserve(ts.size());
            while (!ts.empty()) {
                const int index = Engine::Random::RangeExclusive(0, static_cast<int>(ts.size()));
                result.push_back(std::move(ts[static_cast<size_t>(index)]));
                ts.erase(ts.begin() + index);
            }
            return result;
        }

        // Random insertion with a freshly seeded generator; `ts` is unchanged. No item is inserted at the end,
        // so the first item of `ts` always ends last (the afterimage sequence training relies on that).
        template <class T>
        static std::vector<T> RandomSortB(const std::vector<T>& ts) {
            Engine::RandomSource random(FreshSeed());
            std::vector<T> result;
            result.reserve(ts.size());
            for (const T& item : ts) {
                const int at = random.RangeExclusive(0, static_cast<int>(result.size()));
                result.insert(result.begin() + at, item);
            }
            return result;
        }

    private:
        static uint64_t FreshSeed();
    };

    // Times in seconds.
    class TimeUtility {
    public:
        TimeUtility() = delete;
        // "mm:ss" from the truncated seconds; each part gets a leading "0" when it is 9 or less (so negative parts
        // read "0-5"), minutes above 99 keep all their digits.
        static std::string TimeOfMs1(float inputTime);
        // The same numbers as "mm分ss秒".
        static std::string TimeOfMs2(float inputTime);
        // "hh:mm:ss", each at least two digits.
        static std::string TimeOfHms1(float inputTime);
        // "hh时:mm分:ss秒".
        static std::string TimeOfHms2(float inputTime);
        // Milliseconds since 1970-01-01 00:00 UTC, rounded half to even, in decimal.
        static std::string TotalMilliseconds();
        // The UTC date of a millisecond time stamp as "yyyy年M月d日".
        static std::string FromUnixTimeMilliseconds(int64_t timestamp);
        // true stops game time (time scale 0), false restores it to 1.
        static void TimeScale(bool timeScale);
    };

    class PlatformUtility {
    public:
        PlatformUtility() = delete;
        // The platform folder of the package and bundle paths on the content server.
        static std::string GetPlatform();
        // The application version without dots: 2.0.10 -> "2010".
        static std::string GetVersion();
        static std::string CreateSandboxRoot(const std::string& defaultFolderName);
        static void QuitSoftware();
    };

    class ScenesUtility {
    public:
        ScenesUtility() = delete;
        static std::string GetActiveScene();
        // Whether a build-list scene's file name without extension is `scene` (logs the first match).
        static bool IsGetFileNameWithoutExtension(const std::string& scene);
        static void LoadScene(const std::string& sceneName, bool isAdditive = false);
        static std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                                      bool isAdditive = false);
        // Reloads the active scene straight through the engine: no package check and no global reset, so the
        // process-wide state survives it.
        static void LoadLocalScene(bool isAdditive = false);
        static std::shared_ptr<Engine::AsyncOperation> LoadLocalSceneAsync(bool isAdditive = false);
    };
};
