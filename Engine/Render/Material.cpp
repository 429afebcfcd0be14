/*
 * Keeps a shader's parameters in maps by kind and name. Construction and a change of shader both
 * pick the draw queue from the shader name and then fill in missing defaults. The parameter
 * setters share one insert-or-overwrite helper and raise the revision counter, while the getters
 * share one lookup helper with a fallback. Reading therefore never creates a parameter, and
 * HasProperty can tell a stored default from a fallback.
 */
#include "Engine/Render/Material.h"

namespace Engine {
namespace {
// The lookup takes the string_view as it is, because the maps compare with std::less<>; a
// std::string is built only when the name is new.
template <class Map, class T>
void Put(Map& map, std::string_view name, T value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

template <class Map, class T>
T Read(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// A stored null texture counts as present, since the test is on the key and not on the value.
template <class Map, class T>
void PutIfMissing(Map& map, const char* name, T value) {
    if (map.find(std::string_view(name)) == map.end()) map.emplace(name, std::move(value));
}

// Prefixes are case-sensitive and the blur shader must match in full: "Skybox/Tint" gives 1000,
// "UI/Default" 3000, and "Custom/CurvedWorld" falls through to 2000.
int QueueFor(std::string_view shader) {
    if (shader.starts_with("Skybox/")) return Material::kQueueBackground;
    if (shader.starts_with("Sprites/") || shader.starts_with("UI/") || shader == "Custom/Blur") {
        return Material::kQueueTransparent;
    }
    return Material::kQueueGeometry;
}
}  // namespace

Material::Material(std::string shaderName) : _shaderName(std::move(shaderName)) {
    Name = _shaderName;
    RenderQueue = QueueFor(_shaderName);
    ApplyShaderDefaults();
}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

// The copy also takes the revision as it is, so equal revisions on two materials do not mean equal
// contents.
std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

void Material::SetShaderName(std::string shaderName) {
    _shaderName = std::move(shaderName);
    // A queue set by hand is replaced here, so set a custom RenderQueue after changing the shader.
    RenderQueue = QueueFor(_shaderName);
    ApplyShaderDefaults();
    ++_revision;
}

// The parameters each shader of ours reads; any other shader name gets the common colour and texture.
void Material::ApplyShaderDefaults() {
    const std::string_view s = _shaderName;
    if (s == "Skybox/Tint") {
        PutIfMissing(_colors, "_Tint", Engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
        PutIfMissing(_floats, "_Exposure", 1.0f);
        PutIfMissing(_floats, "_Rotation", 0.0f);
        PutIfMissing(_textures, "_MainTex", std::shared_ptr<Texture2D>());
        return;
    }
    PutIfMissing(_colors, "_Color", Color::white);
    if (s != "Unlit/Color") PutIfMissing(_textures, "_MainTex", std::shared_ptr<Texture2D>());
    if (s == "Standard") {
        PutIfMissing(_floats, "_Glossiness", 0.5f);
        PutIfMissing(_floats, "_Metallic", 0.0f);
        PutIfMissing(_colors, "_EmissionColor", Color::black);
    } else if (s == "Custom/CurvedWorld") {
        PutIfMissing(_floats, "_CurveX", 0.0f);
        PutIfMissing(_floats, "_CurveY", 0.0f);
        PutIfMissing(_vectors, "_QOffset", Vector4::zero);
        PutIfMissing(_vectors, "_QOffsetOld", Vector4::zero);
    } else if (s == "Custom/Blur") {
        PutIfMissing(_floats, "_BlurSize", 1.0f);
    }
}

void Material::SetFloat(std::string_view name, float value) {
    Put(_floats, name, value);
    ++_revision;
}

float Material::GetFloat(std::string_view name) const {
    return Read(_floats, name, 0.0f);
}

void Material::SetColor(std::string_view name, Engine::Color value) {
    Put(_colors, name, value);
    ++_revision;
}

Engine::Color Material::GetColor(std::string_view name) const {
    return Read(_colors, name, Color::white);
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Put(_vectors, name, value);
    ++_revision;
}

Vector4 Material::GetVector(std::string_view name) const {
    return Read(_vectors, name, Vector4::zero);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Put(_textures, name, std::move(texture));
    ++_revision;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return Read(_textures, name, std::shared_ptr<Texture2D>());
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Put(_offsets, name, offset);
    ++_revision;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    return Read(_offsets, name, Vector2{0.0f, 0.0f});
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Put(_scales, name, scale);
    ++_revision;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    return Read(_scales, name, Vector2{1.0f, 1.0f});
}

// An offset or scale alone is enough: after SetTextureOffset on "_Mask" this is true for "_Mask"
// although GetTexture gives null.
bool Material::HasProperty(std::string_view name) const {
    return _floats.contains(name) || _colors.contains(name) || _vectors.contains(name) || _textures.contains(name) ||
           _offsets.contains(name) || _scales.contains(name);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The insert reports false for a keyword already on, so repeating the call leaves the revision
    // alone, unlike the value setters.
    if (_keywords.emplace(keyword).second) ++_revision;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it == _keywords.end()) return;
    _keywords.erase(it);
    ++_revision;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return _keywords.contains(keyword);
}

// Whole maps are replaced, not merged: a default of this shader that `other` lacks is gone
// afterwards and reads as the fallback. The revision counts on from this material's own value, and
// RenderQueue stays.
void Material::CopyPropertiesFrom(const Material& other) {
    _floats = other._floats;
    _colors = other._colors;
    _vectors = other._vectors;
    _textures = other._textures;
    _offsets = other._offsets;
    _scales = other._scales;
    _keywords = other._keywords;
    ++_revision;
}

}  // namespace Engine
