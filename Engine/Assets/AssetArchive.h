#pragma once

#include "Engine/Core/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AssetType : uint8_t { Bytes = 0, Image = 1, Audio = 2, Text = 3, Json = 4, Gif = 5, Video = 6, Mesh = 7 };

// One file holding named, typed assets: an image bundle, or a data file of an asset package.
// Layout (little-endian): "LMAR", u16 format 1, u16 0, u32 count, then per entry u16 name length, name (UTF-8),
// u8 type, u64 offset, u64 size; then the data. Parsing checks every length and range against the file.
class AssetArchive final : public IAssetSource {
public:
    struct Entry {
        std::string name;
        AssetType type;
        uint64_t offset;
        uint64_t size;
    };

    static constexpr uint32_t kMaxEntries = 100000;
    static constexpr uint16_t kMaxNameBytes = 1024;

    // nullptr (with `error` set) when the bytes are not a well-formed archive.
    static std::shared_ptr<AssetArchive> Parse(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                               std::string* error = nullptr);
    static std::shared_ptr<AssetArchive> Load(const std::string& path, std::string* error = nullptr);

    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* FindEntry(std::string_view name) const;
    std::optional<AssetType> TypeOf(std::string_view name) const;
    std::vector<std::string> NamesOfType(AssetType type) const;

    bool Has(std::string_view name) const override { return FindEntry(name) != nullptr; }
    std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view name) const override;

private:
    std::shared_ptr<const std::vector<uint8_t>> _bytes;
    std::vector<Entry> _entries;
};

class AssetArchiveWriter {
public:
    // A second asset with a name already added replaces the first.
    void Add(std::string name, AssetType type, std::vector<uint8_t> bytes);
    void AddText(std::string name, std::string_view text, AssetType type = AssetType::Text);
    std::vector<uint8_t> Build() const;
    bool WriteTo(const std::string& path, std::string* error = nullptr) const;

private:
    struct Item {
        std::string name;
        AssetType type;
        std::vector<uint8_t> bytes;
    };
    std::vector<Item> _items;
};

// Several archives seen as one asset source (a scene built from several package files).
class CompositeAssetSource final : public IAssetSource {
public:
    void Add(std::shared_ptr<const IAssetSource> source) { _sources.push_back(std::move(source)); }
    bool Has(std::string_view name) const override;
    std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view name) const override;

private:
    std::vector<std::shared_ptr<const IAssetSource>> _sources;
};

}  // namespace Engine
