#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector4.h"
#include "Engine/Render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

// A shader name plus named parameters. The parameters are plain data: the GL backend maps the names it knows
// onto uniforms, the Null backend only keeps them, and tests read them back. A new material starts with the
// defaults of its shader ("_Color" white, "_MainTex" empty, and the shader's own floats such as "_CurveX");
// HasProperty is true for those and for every parameter set since.
class Material {
public:
    // Render queues: lower draws first.
    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(std::string shaderName);
    // A copy (a renderer's per-object instance) takes every parameter; it shares textures, not pixels.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string shaderName);
    std::shared_ptr<Material> Clone() const;

    const std::string& ShaderName() const { return _shaderName; }
    // Keeps the parameters already set and adds the new shader's defaults that are missing.
    void SetShaderName(std::string shaderName);

    std::string Name;
    int RenderQueue = kQueueGeometry;

    // "_Color".
    Engine::Color Color() const { return GetColor("_Color"); }
    void SetColor(Engine::Color c) { SetColor("_Color", c); }
    // "_MainTex" and its offset and scale.
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    // Reads of a parameter never set: float 0, colour white, vector zero, texture null, offset (0, 0),
    // scale (1, 1).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, Engine::Color value);
    Engine::Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Takes every parameter and keyword of `other`, keeps this material's shader name and name.
    void CopyPropertiesFrom(const Material& other);

    // Bumped on every change, so a backend knows when to upload the parameters again.
    uint64_t Revision() const { return _revision; }

    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
    const std::map<std::string, Engine::Color, std::less<>>& Colors() const { return _colors; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return _vectors; }
    const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Textures() const { return _textures; }

private:
    void ApplyShaderDefaults();

    std::string _shaderName;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Engine::Color, std::less<>> _colors;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> _textures;
    std::map<std::string, Vector2, std::less<>> _offsets;
    std::map<std::string, Vector2, std::less<>> _scales;
    std::set<std::string, std::less<>> _keywords;
    uint64_t _revision = 1;
};

}  // namespace Engine
