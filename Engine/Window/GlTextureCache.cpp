/*
 * Maps each live Texture2D to a GL texture and brings that copy up to date when it is asked for.
 * Get finds or makes the entry, then compares revision, size and sampling to choose between a full
 * upload, a change of parameters and nothing at all. Entries are keyed by address but checked by
 * ownership, because an address can be used again after its picture has died. Binds and deletions
 * go through the shared GlState, which must outlive the cache, so that its remembered binding
 * stays true.
 */
#include "Engine/Window/GlTextureCache.h"

namespace Engine {
namespace {
GLint GlFilter(FilterMode f, bool minify) {
    switch (f) {
        case FilterMode::Point:
            return GL_NEAREST;
        case FilterMode::Bilinear:
            return GL_LINEAR;
        case FilterMode::Trilinear:
            // GL accepts mipmap filters for minification only, so magnification falls back to
            // plain linear.
            return minify ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
    return GL_LINEAR;
}

GLint GlWrap(WrapMode w) {
    switch (w) {
        case WrapMode::Repeat:
            return GL_REPEAT;
        case WrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case WrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

// Compares the shared ownership, not the address, and works even when `a` has expired: a new
// picture at the old address has another owner and is told apart.
bool SameOwner(const std::weak_ptr<Texture2D>& a, const std::shared_ptr<Texture2D>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

GlTextureCache::GlTextureCache(GlState& state) : _state(state), _gl(state.Gl()) {
    _gl.GenTextures(1, &_white);
    _state.BindTexture(_white);
    const uint8_t white[4] = {255, 255, 255, 255};
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minification filter expects mipmaps, and this texture has a single level;
    // without a plain filter it would be incomplete and not sample as white.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : _entries) {
        _state.Deleting(e.id, 0);
        _gl.DeleteTextures(1, &e.id);
    }
    _state.Deleting(_white, 0);
    _gl.DeleteTextures(1, &_white);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return _white;
    // The key is tested first, so _last is not read while it is null. The pointer survives
    // rehashing, as unordered_map keeps its elements in place; only erasing ends it, and both
    // places that erase then reset or replace it.
    Entry* e = texture.get() == _lastKey && SameOwner(_last->owner, texture) ? _last : nullptr;
    if (!e) {
        auto it = _entries.find(texture.get());
        if (it != _entries.end() && !SameOwner(it->second.owner, texture)) {
            // A new picture at the address of one that went before the sweep.
            _state.Deleting(it->second.id, 0);
            _gl.DeleteTextures(1, &it->second.id);
            _entries.erase(it);
            it = _entries.end();
        }
        if (it == _entries.end()) {
            Entry fresh;
            fresh.owner = texture;
            _gl.GenTextures(1, &fresh.id);
            it = _entries.emplace(texture.get(), fresh).first;
            Upload(it->second, *texture);
        }
        e = &it->second;
        _lastKey = texture.get();
        _last = e;
    }
    // An upload also applies the sampling, so a filter or wrap change that comes together with new
    // pixels needs no second step.
    if (e->revision != texture->Revision() || e->width != texture->Width() || e->height != texture->Height()) {
        Upload(*e, *texture);
    } else if (e->filter != texture->Filter || e->wrap != texture->Wrap) {
        // TexParameteri acts on whatever is bound, so the bind has to come first.
        _state.BindTexture(e->id);
        ApplySampling(*e, *texture);
    }
    return e->id;
}

void GlTextureCache::Upload(Entry& e, Texture2D& t) {
    ++_uploads;
    _state.BindTexture(e.id);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& pixels = t.PixelData();
    // Four bytes a pixel: a 2x2 picture needs 16. The widening comes before the product, since
    // 32768 x 32768 x 4 would overflow an int. With fewer bytes than this, null is passed and GL
    // allocates the storage with undefined contents instead of reading past the end.
    const size_t need = static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()) * 4;
    // Texture2D keeps rows bottom to top, which is GL's order: no flip.
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels.size() >= need ? pixels.data() : nullptr);
    e.revision = t.Revision();
    e.width = t.Width();
    e.height = t.Height();
    ApplySampling(e, t);
    // Comes last because `pixels` refers to the texture's own data, and only after a full upload,
    // so pixels that were not sent are not dropped.
    if (t.ReleaseAfterUpload && pixels.size() >= need) t.ReleasePixels();
}

void GlTextureCache::ApplySampling(Entry& e, const Texture2D& t) {
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(t.Filter, true));
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(t.Filter, false));
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(t.Wrap));
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(t.Wrap));
    // Mipmaps are built from level 0 as it stands, so this follows TexImage2D and runs again after
    // each upload of a trilinear texture.
    if (t.Filter == FilterMode::Trilinear) _gl.GenerateMipmap(GL_TEXTURE_2D);
    e.filter = t.Filter;
    e.wrap = t.Wrap;
}

void GlTextureCache::Sweep() {
    // The shortcut is cleared first, as the loop may erase the entry it points to; the next Get
    // finds it again through the map.
    _lastKey = nullptr;
    _last = nullptr;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            _state.Deleting(it->second.id, 0);
            _gl.DeleteTextures(1, &it->second.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
