/*
 * Implements the app's general helpers for paths, text, files, hashes, time, platform and scenes.
 * The public methods are thin static layers over the file-local functions at the top: the plain
 * writers share WriteFile, the hash methods share Digest, and the timer formatters share SplitMs
 * or SplitHms. File helpers differ in how they report failure: the general reads and writes throw,
 * while the cache writer and deleter first check with IsInsideFolder that the target lies in its
 * folder and then answer with a bool. Scene helpers go through the current runtime and do nothing,
 * or return an empty result, without one.
 */
#include "Scripts/Tools/UtilityTool.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Device.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- text

// The code point at `i` and its byte length; a malformed sequence reads as one byte of -1.
std::pair<long, size_t> DecodeUtf8(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    size_t len = 0;
    long cp = 0;
    // The smallest value that needs this many bytes; a smaller result is an overlong form, such as
    // C0 80 for 0.
    long min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte or a lead from F8 up. The length of 1 keeps a caller's scan
        // moving past it.
        return {-1, 1};
    }
    // A sequence cut off by the end of the text is refused before a byte past the end is read.
    if (i + len > s.size()) return {-1, 1};
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {-1, 1};
        // Each continuation byte adds six bits. For E4 B8 AD the value goes from 0x4 to 0x138 to
        // 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 1};
    return {cp, len};
}

// ---------------------------------------------------------------- files

[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
    // Reads errno as the failed call left it, so call this straight after the failure.
    throw std::system_error(errno, std::generic_category(), what + " '" + path + "'");
}

void WriteFile(const std::string& filePath, const void* data, size_t size) {
    FILE* f = std::fopen(filePath.c_str(), "wb");
    if (!f) ThrowErrno("cannot open for writing", filePath);
    // An empty buffer may come with a null data pointer, so fwrite is skipped for size 0 and the
    // file is left empty.
    const bool wrote = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose may overwrite errno, so the write's own value is kept and put back before throwing.
    const int writeErrno = errno;
    // Buffered bytes may reach the file only at fclose, so its result counts as part of the write.
    const bool closed = std::fclose(f) == 0;
    if (!wrote) {
        errno = writeErrno;
        ThrowErrno("cannot write", filePath);
    }
    if (!closed) ThrowErrno("cannot write", filePath);
}

// Absolute, with links of the existing part resolved and "."/".." folded; no trailing separator.
fs::path Resolved(const std::string& p, std::error_code& ec) {
    fs::path abs = fs::absolute(p, ec);
    if (ec) return {};
    // The weak form accepts a path whose tail does not exist yet, which a file about to be written
    // needs.
    fs::path c = fs::weakly_canonical(abs, ec);
    if (ec) return {};
    c = c.lexically_normal();
    // "/a/b/" ends in an empty part, and taking the parent turns it into "/a/b". The root has no
    // relative part and stays as it is.
    if (!c.has_filename() && c.has_relative_path()) c = c.parent_path();
    return c;
}

// ---------------------------------------------------------------- hashes

class Digest {
public:
    explicit Digest(const EVP_MD* md) : _ctx(EVP_MD_CTX_new()) {
        if (!_ctx || EVP_DigestInit_ex(_ctx, md, nullptr) != 1) {
            // The destructor does not run when a constructor throws, so the context is freed here;
            // freeing null does nothing.
            EVP_MD_CTX_free(_ctx);
            throw std::runtime_error("digest could not be started");
        }
    }
    ~Digest() { EVP_MD_CTX_free(_ctx); }
    // The object owns its context, and a copy would free it twice.
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void Update(const void* data, size_t size) {
        if (size > 0 && EVP_DigestUpdate(_ctx, data, size) != 1) throw std::runtime_error("digest update failed");
    }
    void Update(std::istream& in) {
        char buffer[64 * 1024];
        // The last read usually fills only part of the buffer and sets the fail state, so gcount
        // decides whether bytes are left to hash. A 100 KiB stream gives 64 KiB, then 36 KiB, then
        // 0, which ends the loop.
        while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
            Update(buffer, static_cast<size_t>(in.gcount()));
        }
    }
    // Closes the digest. The context takes no more data after this without a new init, so each
    // helper below builds its own Digest.
    std::string HexFinal() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(_ctx, out, &len) != 1) throw std::runtime_error("digest final failed");
        return UtilityTool::HashUtility::ToString(std::vector<uint8_t>(out, out + len));
    }

private:
    EVP_MD_CTX* _ctx;
};

std::string HashBytes(const EVP_MD* md, const void* data, size_t size) {
    Digest d(md);
    d.Update(data, size);
    return d.HexFinal();
}

std::string HashStream(const EVP_MD* md, std::istream& in) {
    Digest d(md);
    d.Update(in);
    return d.HexFinal();
}

std::string HashFile(const EVP_MD* md, const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) ThrowErrno("cannot open for reading", filePath);
    Digest d(md);
    d.Update(in);
    // bad marks a real read error, unlike the eof and fail states that the loop leaves at a normal
    // end.
    if (in.bad()) ThrowErrno("cannot read", filePath);
    return d.HexFinal();
}

// ---------------------------------------------------------------- time

// The integer part of a float, clamped to the int range (NaN reads as 0), so odd timer values cannot overflow.
int TruncateSeconds(float t) {
    if (std::isnan(t)) return 0;
    // This is 2^31, the first float past the int range. INT_MAX has no exact float form, hence the
    // >= against this value.
    if (t >= 2147483648.0f) return INT_MAX;
    if (t <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(t);
}

std::string TwoDigitsOrMore(int v) {
    // 7 gives "07", while 125 stays "125", so a long minute count is not cut.
    return v <= 9 ? "0" + std::to_string(v) : std::to_string(v);
}

struct MinutesSeconds {
    int minutes;
    int seconds;
};

MinutesSeconds SplitMs(float inputTime) {
    // Minutes do not wrap at 60: 3725.9 truncates to 3725 and gives 62 minutes and 5 seconds.
    const int total = TruncateSeconds(inputTime);
    return {total / 60, total % 60};
}

struct HoursMinutesSeconds {
    int hours;
    int minutes;
    int seconds;
};

HoursMinutesSeconds SplitHms(float inputTime) {
    const int total = TruncateSeconds(inputTime);
    // 3725 leaves 125 after one full hour, which splits into 2 minutes and 5 seconds.
    const int rest = total % 3600;
    return {total / 3600, rest / 60, rest % 60};
}

}  // namespace

// ================================================================ PathUtility

std::string UtilityTool::PathUtility::RegularPath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string UtilityTool::PathUtility::RemoveExtension(const std::string& str) {
    // Only the last extension goes: "a/b.tar.gz" gives "a/b.tar". Text without a dot comes back
    // unchanged.
    const size_t dot = str.find_last_of('.');
    return dot == std::string::npos ? str : str.substr(0, dot);
}

std::string UtilityTool::PathUtility::Combine(const std::string& path1, const std::string& path2) {
    // The slash is added whatever the parts hold. An empty second part gives "folder/", which
    // OtherTool::IsFileExists relies on for a URL that ends in a slash.
    return StringUtility::Format("{0}/{1}", path1, path2);
}

std::string UtilityTool::PathUtility::Combine(const std::string& path1, const std::string& path2,
                                              const std::string& path3) {
    return StringUtility::Format("{0}/{1}/{2}", path1, path2, path3);
}

std::string UtilityTool::PathUtility::Combine(const std::string& path1, const std::string& path2,
                                              const std::string& path3, const std::string& path4) {
    return StringUtility::Format("{0}/{1}/{2}/{3}", path1, path2, path3, path4);
}

// ================================================================ StringUtility

std::string UtilityTool::StringUtility::SplitSplice(const std::string& split, char separator) {
    std::string out;
    out.reserve(split.size());
    for (char ch : split) {
        // Drops each occurrence and joins what remains, so "1.2.3" with '.' gives "123";
        // GetVersion builds its result this way.
        if (ch != separator) out += ch;
    }
    return out;
}

std::string UtilityTool::StringUtility::GetLastSubstring(const std::string& str, int num) {
    if (num <= 0) return {};
    // Walk back over whole characters so a multi-byte one is never cut.
    size_t start = str.size();
    int taken = 0;
    while (start > 0 && taken < num) {
        --start;
        // A byte of the form 10xxxxxx continues a character, so only the other bytes count. For
        // "a中b" and num 2, the walk takes b, then the three bytes of 中, and returns "中b". Text
        // with fewer characters comes back whole.
        if ((static_cast<unsigned char>(str[start]) & 0xC0) != 0x80) ++taken;
    }
    return str.substr(start);
}

bool UtilityTool::StringUtility::ContainsChinese(const std::string& input) {
    for (size_t i = 0; i < input.size();) {
        auto [cp, len] = DecodeUtf8(input, i);
        // A malformed byte decodes to -1, falls outside the range and is stepped over, so broken
        // text neither matches nor stops the scan.
        if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
        i += len;
    }
    return false;
}

std::string UtilityTool::StringUtility::GetDisplaySize(float downloadSpeed) {
    // Tested from the largest unit down, so the first match is the right one: 1536 fails the MB
    // test and is shown as 1.5 in KB.
    if (downloadSpeed >= 1048576.0f) return Engine::Format::Fixed(downloadSpeed / 1048576.0f, 2) + "MB";
    if (downloadSpeed >= 1024.0f) return Engine::Format::Fixed(downloadSpeed / 1024.0f, 2) + "KB";
    return Engine::Format::Fixed(downloadSpeed, 2) + "B";
}

std::string UtilityTool::StringUtility::ToKMB(int number) {
    return Engine::Format::ShortNumber(number);
}

// ================================================================ FileUtility

std::string UtilityTool::FileUtility::ReadAllText(const std::string& filePath) {
    auto bytes = ReadAllBytes(filePath);
    // A missing file gives the same empty text as an empty one. Callers that must tell them apart
    // use ReadAllBytes.
    if (!bytes) return {};
    size_t skip = 0;
    // A byte-order mark is not part of the text.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

std::optional<std::vector<uint8_t>> UtilityTool::FileUtility::ReadAllBytes(const std::string& filePath) {
    std::error_code ec;
    // A missing path or a folder gives nothing, while a regular file that cannot be opened or read
    // throws, so absence and failure stay distinct.
    if (!fs::is_regular_file(filePath, ec)) return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) ThrowErrno("cannot open for reading", filePath);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowErrno("cannot read", filePath);
    return data;
}

void UtilityTool::FileUtility::WriteAllText(const std::string& filePath, const std::string& content) {
    CreateFileDirectory(filePath);
    WriteFile(filePath, content.data(), content.size());
}

void UtilityTool::FileUtility::WriteAllBytes(const std::string& filePath, const std::vector<uint8_t>& data) {
    CreateFileDirectory(filePath);
    WriteFile(filePath, data.data(), data.size());
}

void UtilityTool::FileUtility::CreateFileDirectory(const std::string& filePath) {
    const fs::path parent = fs::path(filePath).parent_path();
    // A bare file name has no parent part, and CreateDirectory throws on an empty path.
    if (!parent.empty()) CreateDirectory(parent.string());
}

void UtilityTool::FileUtility::CreateDirectory(const std::string& directory) {
    if (directory.empty()) throw std::invalid_argument("CreateDirectory: the folder path is empty");
    if (fs::is_directory(directory)) return;
    fs::create_directories(directory);
    // create_directories reports success when the path exists, whatever it is.
    if (!fs::is_directory(directory)) {
        throw fs::filesystem_error("cannot create folder: something else is there", directory,
                                   std::make_error_code(std::errc::file_exists));
    }
}

void UtilityTool::FileUtility::DeleteDirectory(const std::string& directory) {
    // symlink_status does not follow links. When the path is itself a link to a folder, the
    // permission walk is skipped and remove_all deletes just the link.
    const fs::file_status st = fs::symlink_status(directory);
    if (!fs::exists(st)) return;
    if (fs::is_directory(st)) {
        // Read-only folders would keep their contents; open them up first.
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
        for (auto it = fs::recursive_directory_iterator(directory); it != fs::recursive_directory_iterator(); ++it) {
            // The iterator enters a folder only on its next step, so the rights are widened in
            // time for it to be read. Links are left out because changing rights through one would
            // alter a folder outside this tree.
            if (it->is_directory() && !it->is_symlink()) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
    }
    fs::remove_all(directory);
}

int64_t UtilityTool::FileUtility::GetFileSize(const std::string& filePath) {
    // The throwing overload is used, so a missing file raises filesystem_error instead of giving a
    // size.
    return static_cast<int64_t>(fs::file_size(filePath));
}

int64_t UtilityTool::FileUtility::GetFolderSize(const std::string& filePath) {
    int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(filePath)) {
        // Folders add nothing themselves. A link to a file counts with its target's size, while
        // linked folders are not entered.
        if (entry.is_regular_file()) total += static_cast<int64_t>(entry.file_size());
    }
    return total;
}

std::string UtilityTool::FileUtility::FormatFileSize(int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    // The unit is chosen on the exact integer; only the shown quotient goes through float, where
    // large sizes lose low digits that two decimals would not show.
    const auto b = static_cast<float>(bytes);
    if (bytes < 1048576) return Engine::Format::Fixed(b / 1024.0f, 2) + " KB";
    if (bytes < 1073741824) return Engine::Format::Fixed(b / 1048576.0f, 2) + " MB";
    return Engine::Format::Fixed(b / 1073741824.0f, 2) + " GB";
}

void UtilityTool::FileUtility::DeleteAllFilesInFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        Engine::Log::Error("文件夹不存在: " + path);
        return;
    }
    try {
        // The paths are collected first because it is unspecified whether a running
        // directory_iterator notices entries removed under it.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(path)) {
            // Subfolders are kept. A link to a folder is not a folder by its own status, so the
            // link is deleted and its target stays.
            if (!fs::is_directory(entry.symlink_status())) files.push_back(entry.path());
        }
        // Sorting gives the deletions and their log lines a fixed order. A failed remove ends the
        // loop in the catch below, and the files after it stay.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            fs::remove(file);
            Engine::Log::Info("已删除文件: " + file.string());
        }
        Engine::Log::Info("文件夹 " + path + " 下的所有文件已删除完毕");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("删除文件时出错: ") + e.what());
    }
}

void UtilityTool::FileUtility::SaveFileStream(const std::string& filePath, const std::string& fileName,
                                              const std::vector<uint8_t>& by) {
    // fopen does not create missing folders, so the folder must exist before the write.
    CreateDirectory(filePath);
    WriteFile(PathUtility::Combine(filePath, fileName), by.data(), by.size());
}

bool UtilityTool::FileUtility::IsInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    // Both sides are resolved so that links, ".." and relative forms cannot hide where the path
    // leads: "/cache/tex/../../etc/x" becomes "/etc/x" and is not inside "/cache/tex".
    const fs::path p = Resolved(path, ec);
    if (ec) return false;
    const fs::path f = Resolved(folder, ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        // Whole parts are compared rather than text, so "/cache/texture2/a" does not pass as
        // inside "/cache/texture".
        if (pi == p.end() || *pi != *fi) return false;
    }
    // Strictly below: at least one more non-empty part.
    for (; pi != p.end(); ++pi) {
        if (!pi->empty()) return true;
    }
    return false;
}

bool UtilityTool::FileUtility::WriteAllBytesInside(const std::string& folder, const std::string& filePath,
                                                   const std::vector<uint8_t>& data) {
    const fs::path target(filePath);
    std::error_code ec;
    // A path ending in a slash and an existing folder are refused too, since the rename below
    // needs a file as its target.
    if (!target.has_filename() || !IsInsideFolder(filePath, folder) || fs::is_directory(target, ec)) {
        Engine::Log::Error("refused to write outside its cache folder: '" + filePath + "'");
        return false;
    }
    static std::atomic<unsigned> s_counter{0};
    // The counter gives each write in this process its own temporary name, and placing it beside
    // the target keeps the rename within one folder.
    const std::string temp = filePath + ".part" + std::to_string(s_counter.fetch_add(1));
    try {
        CreateFileDirectory(filePath);
        WriteFile(temp, data.data(), data.size());
        // The target is touched only after the temporary has been written and closed, so a failed
        // write leaves an earlier cached file as it was.
        fs::rename(temp, target);
        return true;
    } catch (const std::exception& e) {
        // The error_code form keeps the cleanup from throwing inside the handler, for example when
        // the temporary was never created.
        fs::remove(temp, ec);
        Engine::Log::Error(std::string("cache file not written: ") + e.what());
        return false;
    }
}

bool UtilityTool::FileUtility::DeleteFileInside(const std::string& folder, const std::string& filePath) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(filePath, ec);
    // The status describes a link itself, but IsInsideFolder resolves it, so a link in the folder
    // whose target lies elsewhere is not deleted.
    if (ec || !fs::exists(st) || fs::is_directory(st) || !IsInsideFolder(filePath, folder)) return false;
    return fs::remove(filePath, ec) && !ec;
}

// ================================================================ HashUtility

std::string UtilityTool::HashUtility::ToString(const std::vector<uint8_t>& hashBytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(hashBytes.size() * 2);
    for (uint8_t b : hashBytes) {
        // The high half comes first, so 0xAF gives "af" and each byte yields exactly two digits.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string UtilityTool::HashUtility::StringSHA1(const std::string& str) {
    // Hashing goes by length, so a zero byte inside the text does not end it early. The result has
    // 40 hex digits.
    return HashBytes(EVP_sha1(), str.data(), str.size());
}
std::string UtilityTool::HashUtility::BytesSHA1(const std::vector<uint8_t>& buffer) {
    return HashBytes(EVP_sha1(), buffer.data(), buffer.size());
}
std::string UtilityTool::HashUtility::StreamSHA1(std::istream& stream) {
    // Starts at the stream's current position and leaves it at its end with the fail state set;
    // clear and rewind it before reading again.
    return HashStream(EVP_sha1(), stream);
}
std::string UtilityTool::HashUtility::FileSHA1(const std::string& filePath) {
    // The file is read in blocks, so its size does not matter for memory. One that cannot be
    // opened throws.
    return HashFile(EVP_sha1(), filePath);
}

std::string UtilityTool::HashUtility::StringMD5(const std::string& str) {
    // The same path as for SHA-1 with another algorithm; the result has 32 hex digits.
    return HashBytes(EVP_md5(), str.data(), str.size());
}
std::string UtilityTool::HashUtility::BytesMD5(const std::vector<uint8_t>& buffer) {
    return HashBytes(EVP_md5(), buffer.data(), buffer.size());
}
std::string UtilityTool::HashUtility::StreamMD5(std::istream& stream) {
    return HashStream(EVP_md5(), stream);
}
std::string UtilityTool::HashUtility::FileMD5(const std::string& filePath) {
    return HashFile(EVP_md5(), filePath);
}

// ================================================================ StashUtility

uint64_t UtilityTool::StashUtility::FreshSeed() {
    std::random_device rd;
    // Each draw gives 32 bits, so two are joined to fill the upper and lower halves of the seed.
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

// ================================================================ TimeUtility

std::string UtilityTool::TimeUtility::TimeOfMs1(float inputTime) {
    const auto t = SplitMs(inputTime);
    // 65.8 gives "01:05", and an hour or more keeps counting in minutes, so 3725 gives "62:05".
    return TwoDigitsOrMore(t.minutes) + ":" + TwoDigitsOrMore(t.seconds);
}

std::string UtilityTool::TimeUtility::TimeOfMs2(float inputTime) {
    const auto t = SplitMs(inputTime);
    return TwoDigitsOrMore(t.minutes) + "分" + TwoDigitsOrMore(t.seconds) + "秒";
}

std::string UtilityTool::TimeUtility::TimeOfHms1(float inputTime) {
    const auto t = SplitHms(inputTime);
    using Engine::Format::Padded;
    // Hours have their own field here, so 3725 gives "01:02:05".
    return Padded(t.hours, 2) + ":" + Padded(t.minutes, 2) + ":" + Padded(t.seconds, 2);
}

std::string UtilityTool::TimeUtility::TimeOfHms2(float inputTime) {
    const auto t = SplitHms(inputTime);
    using Engine::Format::Padded;
    return Padded(t.hours, 2) + "时:" + Padded(t.minutes, 2) + "分:" + Padded(t.seconds, 2) + "秒";
}

std::string UtilityTool::TimeUtility::TotalMilliseconds() {
    using namespace std::chrono;
    const int64_t ns = duration_cast<nanoseconds>(Engine::Device::Current().UtcNow().time_since_epoch()).count();
    int64_t ms = ns / 1000000;
    int64_t rem = ns % 1000000;
    // Integer division rounds toward zero, so a time before 1970 can leave a negative remainder.
    // This makes ms the floor and rem 0 to 999999: for -1 ns, ms goes from 0 to -1 and rem becomes
    // 999999.
    if (rem < 0) {
        rem += 1000000;
        --ms;
    }
    // Rounds to the nearest millisecond, an exact half going to the even one: 1.5 ms and 2.5 ms
    // both give 2.
    if (rem > 500000 || (rem == 500000 && (ms & 1) != 0)) ++ms;
    return std::to_string(ms);
}

std::string UtilityTool::TimeUtility::FromUnixTimeMilliseconds(int64_t timestamp) {
    // Years 1 to 9999, as the product's date type allows.
    constexpr int64_t kMin = -62135596800000LL;
    // The last millisecond of year 9999, so the year fits the four digits written below.
    constexpr int64_t kMax = 253402300799999LL;
    if (timestamp < kMin || timestamp > kMax) {
        throw std::out_of_range("FromUnixTimeMilliseconds: " + std::to_string(timestamp) + " is out of range");
    }
    using namespace std::chrono;
    // floor, unlike a plain cast, puts times before 1970 on the right day: -1 falls on 31 December
    // 1969. The day is counted in UTC, not local time.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(timestamp)));
    const year_month_day ymd(day);
    return Engine::Format::Padded(static_cast<int>(ymd.year()), 4) + "年" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "月" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "日";
}

void UtilityTool::TimeUtility::TimeScale(bool timeScale) {
    // true stops game time and false sets normal speed; a different scale in force before the stop
    // is not restored.
    Engine::Time::SetTimeScale(timeScale ? 0.0f : 1.0f);
}

// ================================================================ PlatformUtility

std::string UtilityTool::PlatformUtility::GetPlatform() {
    return "Android";
}

std::string UtilityTool::PlatformUtility::GetVersion() {
    return StringUtility::SplitSplice(Engine::Device::Current().AppVersion(), '.');
}

std::string UtilityTool::PlatformUtility::CreateSandboxRoot(const std::string& defaultFolderName) {
    return PathUtility::Combine(Engine::Device::Current().PersistentDataPath(), defaultFolderName);
}

void UtilityTool::PlatformUtility::QuitSoftware() {
    Engine::Device::Current().Quit();
    // The device is asked first, and the runtime as well when there is one.
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
}

// ================================================================ ScenesUtility

std::string UtilityTool::ScenesUtility::GetActiveScene() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // Without a runtime the name is empty, and OtherTool::HistoryScore then works on the bare key
    // "History".
    return runtime ? runtime->ActiveSceneName() : std::string();
}

bool UtilityTool::ScenesUtility::IsGetFileNameWithoutExtension(const std::string& scene) {
    for (const auto& entry : Engine::SceneRegistry::Entries()) {
        std::string_view file = entry.path;
        const size_t slash = file.find_last_of('/');
        // The view is narrowed in place without copying: "X/Y/Main.ext" becomes "Main.ext" and
        // then "Main". The folder goes first, so a dot in a folder name cannot cut the file name.
        if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
        const size_t dot = file.find_last_of('.');
        if (dot != std::string_view::npos) file = file.substr(0, dot);
        // The match is exact, letter case included, and the first entry that fits ends the search.
        if (file == scene) {
            Engine::Log::Info(
                StringUtility::Format("场景名字：{0}\n第{1}个\n路径位置：{2}", scene, entry.buildIndex, entry.path));
            return true;
        }
    }
    return false;
}

void UtilityTool::ScenesUtility::LoadScene(const std::string& sceneName, bool isAdditive) {
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) {
        runtime->LoadScene(sceneName, isAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
    }
}

std::shared_ptr<Engine::AsyncOperation> UtilityTool::ScenesUtility::LoadSceneAsync(const std::string& sceneName,
                                                                                   bool isAdditive) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // Callers must test for null before waiting on the operation.
    if (!runtime) return nullptr;
    return runtime->LoadSceneAsync(sceneName,
                                   isAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
}

void UtilityTool::ScenesUtility::LoadLocalScene(bool isAdditive) {
    // Loads by name the scene that is active at the moment of the call; without a runtime,
    // LoadScene ignores the empty name.
    LoadScene(GetActiveScene(), isAdditive);
}

std::shared_ptr<Engine::AsyncOperation> UtilityTool::ScenesUtility::LoadLocalSceneAsync(bool isAdditive) {
    return LoadSceneAsync(GetActiveScene(), isAdditive);
}
