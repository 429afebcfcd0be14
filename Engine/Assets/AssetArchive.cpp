/*
 * Reads and writes archives of named, typed assets, and lets several sources answer as one. Parse
 * checks the whole index against the byte buffer before it hands out an archive, so later lookups
 * can use the stored offsets without further checks. An archive shares ownership of that buffer,
 * while Read returns a copy of one asset's bytes. The writer collects items in memory and lays
 * them out in a single pass, index first, then the data in the same order.
 */
#include "Engine/Assets/AssetArchive.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

constexpr char kMagic[4] = {'L', 'M', 'A', 'R'};
constexpr uint16_t kFormat = 1;

struct Reader {
    const std::vector<uint8_t>& b;
    size_t pos = 0;
    // Subtracts instead of computing pos + n, which could wrap around. With 10 bytes, pos 8 and n
    // 3, the test is 8 <= 7, so it fails.
    bool Need(size_t n) const { return n <= b.size() && pos <= b.size() - n; }
    template <class T>
    bool Get(T& out) {
        // On failure neither the output nor the position changes.
        if (!Need(sizeof(T))) return false;
        T v = 0;
        // Little-endian whatever the host's byte order: bytes 01 02 give 1 + 2 * 256 = 513.
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(b[pos + i]) << (8 * i));
        out = v;
        pos += sizeof(T);
        return true;
    }
};

template <class T>
void Put(std::vector<uint8_t>& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(v) >> (8 * i)) & 0xff));
}

// Returns false so that a bool function can fail in one statement; callers that return a pointer
// ignore the result. A null error is allowed.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::shared_ptr<AssetArchive> AssetArchive::Parse(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                  std::string* error) {
    if (!bytes) {
        Fail(error, "no data");
        return nullptr;
    }
    const auto& b = *bytes;
    Reader r{b};
    // The length is tested first, because memcmp would read past the end of a shorter buffer.
    if (!r.Need(4) || std::memcmp(b.data(), kMagic, 4) != 0) {
        Fail(error, "not an asset archive");
        return nullptr;
    }
    r.pos = 4;
    uint16_t format = 0, flags = 0;
    uint32_t count = 0;
    if (!r.Get(format) || !r.Get(flags) || !r.Get(count)) {
        Fail(error, "truncated header");
        return nullptr;
    }
    if (format != kFormat) {
        Fail(error, "unsupported archive format " + std::to_string(format));
        return nullptr;
    }
    // Comes before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (count > kMaxEntries) {
        Fail(error, "too many entries");
        return nullptr;
    }
    auto archive = std::shared_ptr<AssetArchive>(new AssetArchive());
    archive->_entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t nameLen = 0;
        if (!r.Get(nameLen) || nameLen == 0 || nameLen > kMaxNameBytes || !r.Need(nameLen)) {
            Fail(error, "bad entry name at entry " + std::to_string(i));
            return nullptr;
        }
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(b.data() + r.pos), nameLen);
        r.pos += nameLen;
        uint8_t type = 0;
        if (!r.Get(type) || !r.Get(e.offset) || !r.Get(e.size)) {
            Fail(error, "truncated index");
            return nullptr;
        }
        // Mesh is the highest type value; a type added after it has to become the new bound here,
        // or its entries are refused.
        if (type > static_cast<uint8_t>(AssetType::Mesh)) {
            Fail(error, "unknown asset type in '" + e.name + "'");
            return nullptr;
        }
        e.type = static_cast<AssetType>(type);
        // Compares the size with what remains after the offset, as offset + size could overflow.
        // In a file of 100 bytes, offset 90 with size 10 passes and size 11 does not.
        if (e.offset > b.size() || e.size > b.size() - e.offset) {
            Fail(error, "asset '" + e.name + "' lies outside the file");
            return nullptr;
        }
        // Searches the entries accepted so far. Names stay unique, so FindEntry has one possible
        // answer.
        if (archive->FindEntry(e.name)) {
            Fail(error, "duplicate asset '" + e.name + "'");
            return nullptr;
        }
        archive->_entries.push_back(std::move(e));
    }
    // Moves only the pointer; the vector that b refers to stays where it is.
    archive->_bytes = std::move(bytes);
    return archive;
}

std::shared_ptr<AssetArchive> AssetArchive::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open " + path);
        return nullptr;
    }
    auto bytes =
        std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return Parse(std::move(bytes), error);
}

const AssetArchive::Entry* AssetArchive::FindEntry(std::string_view name) const {
    for (const Entry& e : _entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::optional<AssetType> AssetArchive::TypeOf(std::string_view name) const {
    const Entry* e = FindEntry(name);
    if (!e) return std::nullopt;
    return e->type;
}

std::vector<std::string> AssetArchive::NamesOfType(AssetType type) const {
    std::vector<std::string> out;
    for (const Entry& e : _entries) {
        if (e.type == type) out.push_back(e.name);
    }
    return out;
}

std::shared_ptr<const std::vector<uint8_t>> AssetArchive::Read(std::string_view name) const {
    const Entry* e = FindEntry(name);
    if (!e) return nullptr;
    // The range was checked in Parse. The copy stays valid after the archive is gone.
    auto begin = _bytes->begin() + static_cast<std::ptrdiff_t>(e->offset);
    return std::make_shared<const std::vector<uint8_t>>(begin, begin + static_cast<std::ptrdiff_t>(e->size));
}

void AssetArchiveWriter::Add(std::string name, AssetType type, std::vector<uint8_t> bytes) {
    // A replaced item keeps its place in the order, and so its place in the index and the data.
    for (Item& it : _items) {
        if (it.name == name) {
            it.type = type;
            it.bytes = std::move(bytes);
            return;
        }
    }
    _items.push_back(Item{std::move(name), type, std::move(bytes)});
}

void AssetArchiveWriter::AddText(std::string name, std::string_view text, AssetType type) {
    Add(std::move(name), type, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> AssetArchiveWriter::Build() const {
    // The header takes 4 + 2 + 2 + 4 = 12 bytes and an entry 19 plus its name. One asset named
    // a.png gives 12 + 24 = 36, which is also the offset of its data.
    size_t indexSize = 12;
    for (const Item& it : _items) indexSize += 2 + it.name.size() + 1 + 8 + 8;
    std::vector<uint8_t> out;
    out.reserve(indexSize);
    for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
    Put<uint16_t>(out, kFormat);
    Put<uint16_t>(out, 0);
    Put<uint32_t>(out, static_cast<uint32_t>(_items.size()));
    // Offsets count from the start of the file, so the index size must be known before the first
    // entry is written.
    uint64_t offset = indexSize;
    for (const Item& it : _items) {
        Put<uint16_t>(out, static_cast<uint16_t>(it.name.size()));
        for (char c : it.name) out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(it.type));
        Put<uint64_t>(out, offset);
        Put<uint64_t>(out, it.bytes.size());
        offset += it.bytes.size();
    }
    // Must follow the order of the index loop, which gave out the offsets by adding up these
    // sizes.
    for (const Item& it : _items) out.insert(out.end(), it.bytes.begin(), it.bytes.end());
    return out;
}

bool AssetArchiveWriter::WriteTo(const std::string& path, std::string* error) const {
    std::error_code ec;
    // The error code keeps this from throwing. It is not tested, since without the folder the
    // stream below fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto bytes = Build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return Fail(error, "cannot write " + path);
    return true;
}

bool CompositeAssetSource::Has(std::string_view name) const {
    // Null sources are skipped here and in Read.
    for (auto& s : _sources) {
        if (s && s->Has(name)) return true;
    }
    return false;
}

std::shared_ptr<const std::vector<uint8_t>> CompositeAssetSource::Read(std::string_view name) const {
    for (auto& s : _sources) {
        // The first source that has the name answers, so sources added earlier hide assets of the
        // same name in later ones.
        if (s && s->Has(name)) return s->Read(name);
    }
    return nullptr;
}

}  // namespace Engine
