#pragma once

#include "Engine/Render/Texture.h"
#include "Engine/Window/GlState.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

// GL copies of the textures being drawn. A texture is uploaded the first time it is drawn and again whenever its
// Revision() moves (or its size, filter or wrap changes); the cache holds it weakly, so the GL copy is deleted
// by the next Sweep after the last owner of the picture lets it go. A texture marked ReleaseAfterUpload gives up its
// own pixels once uploaded: the GL copy is then the only one.
class GlTextureCache {
public:
    explicit GlTextureCache(GlState& state);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture` (a 1x1 white one for null).
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    GLuint White() const { return _white; }
    // Deletes the GL copies of textures that have gone.
    void Sweep();
    size_t Count() const { return _entries.size(); }
    // Uploads since the cache was made (tests check that an unchanged texture is not sent again).
    uint64_t UploadCount() const { return _uploads; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        GLuint id = 0;
        uint64_t revision = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };
    void Upload(Entry& e, Texture2D& t);
    void ApplySampling(Entry& e, const Texture2D& t);

    GlState& _state;
    const GlApi& _gl;
    std::unordered_map<const Texture2D*, Entry> _entries;
    // The entry of the last texture asked for: runs of sprites draw one picture after another.
    const Texture2D* _lastKey = nullptr;
    Entry* _last = nullptr;
    GLuint _white = 0;
    uint64_t _uploads = 0;
};

}  // namespace Engine
