#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PropertySet.h"

namespace wc {

class Shader;
class Texture;

// A shader and the values of its properties. Getters fall back to the shader's default
// when a value was never set; "_Color" and "_MainTex" are the main colour and texture.
// As an asset, Assets::load<Material>("Materials/Name") reads
// content/Resources/Materials/Name.json: {"shader": "Standard", "properties":
// {"_Color": [r, g, b, a] | "#RRGGBB", "_Glossy": 0.5, "_MainTex": "Textures/Grass",
// "_MainTex_ST": [sx, sy, ox, oy], "_Dir": {"vector": [x, y, z, w]}, "_Count": {"int": 3}}}.
class Material {
public:
    // Unknown shader names fall back to "Standard" (with a log line).
    static std::shared_ptr<Material> create(const std::string& shaderName, const std::string& name = "");
    // A copy: same shader, same values, independent from here on.
    static std::shared_ptr<Material> copy(const Material& source);
    // A copy of `source`'s values under another shader.
    static std::shared_ptr<Material> withShader(const Material& source, const std::shared_ptr<Shader>& shader);
    static void registerAssetLoader();

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(const std::shared_ptr<Shader>& s);
    // Background 1000, opaque 2000, transparent 3000: from the shader unless set.
    int renderQueue() const;
    void setRenderQueue(int q) { queue_ = q; }

    // The shader reads it, or a value was set on this material.
    bool hasProperty(const std::string& n) const;

    void setColor(const std::string& n, const Color& c) { props_.setColor(n, c); }
    void setFloat(const std::string& n, float f) { props_.setFloat(n, f); }
    void setInt(const std::string& n, int i) { props_.setInt(n, i); }
    void setVector(const std::string& n, const Vec4& v) { props_.setVector(n, v); }
    void setVectorArray(const std::string& n, const std::vector<Vec4>& a) { props_.setVectorArray(n, a); }
    void setTexture(const std::string& n, std::shared_ptr<Texture> t) { props_.setTexture(n, std::move(t)); }
    void setTextureOffset(const std::string& n, const Vec2& o) { props_.setTextureOffset(n, o); }
    void setTextureScale(const std::string& n, const Vec2& s) { props_.setTextureScale(n, s); }

    Color getColor(const std::string& n) const;
    float getFloat(const std::string& n) const;
    int getInt(const std::string& n) const;
    Vec4 getVector(const std::string& n) const;
    std::vector<Vec4> getVectorArray(const std::string& n) const;
    std::shared_ptr<Texture> getTexture(const std::string& n) const;
    Vec2 getTextureOffset(const std::string& n) const;
    Vec2 getTextureScale(const std::string& n) const;

    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    // Whether a draw of it with `block` reads a main texture (the block's first, then its own):
    // without one the white one would be read, which the untextured form draws the same.
    bool textured(const PropertySet* block = nullptr) const;
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(const Vec2& o) { setTextureOffset("_MainTex", o); }
    Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
    void setMainTextureScale(const Vec2& s) { setTextureScale("_MainTex", s); }

    const PropertySet& properties() const { return props_; }

private:
    Material() = default;
    Vec4 vec(const std::string& n) const;
    std::shared_ptr<Shader> shader_;
    int queue_ = -1;
    PropertySet props_;
};

}  // namespace wc
