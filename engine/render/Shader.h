#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PropertySet.h"

namespace wc {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off };

// What a shader reads and its default value.
struct ShaderProperty {
    std::string name;
    PropertyKind kind;
    Vec4 defaultValue{0};
    int arraySize = 0;  // vector arrays
};

// A built-in GPU program by name: "Standard" (lit, colour and texture), "Transparent"
// (lit, alpha blended), "Unlit", "Unlit/Transparent", "Vegetation" (Standard that bends
// with "_ShakeDataVegetation", "_OffsetPhaseVegetation" and the "_MB*" wind floats),
// "Grass" (pressed by "_EffectorsData"/"_EffectorsDataLength", leaning by "_WindData"),
// "HueTone" (Standard with "_HUE" in degrees and "_ToneColor"), "Skybox/Gradient"
// ("_TopColor", "_HorizonColor", "_BottomColor", "_Exponent"), "Particles",
// "Particles/Additive", "Text" and "Cutout" (Standard that drops pixels whose alpha is
// below "_Cutoff", both sides lit: leaves and grass cards). Skinned meshes are bent on the
// processor (SkinPose) and drawn by these programs like any mesh.
class Shader {
public:
    // Null and one log line for an unknown name.
    static std::shared_ptr<Shader> find(const std::string& name);
    static const std::vector<std::string>& names();

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return props_; }
    const ShaderProperty* property(const std::string& n) const;
    bool hasProperty(const std::string& n) const { return property(n) != nullptr; }
    int renderQueue() const { return queue_; }  // 1000 background, 2000 opaque, 3000 transparent
    BlendMode blend() const { return blend_; }
    CullMode cull() const { return cull_; }
    bool depthWrite() const { return blend_ == BlendMode::Opaque; }
    // Whether the vertex stage moves vertices from where the mesh and its matrix put them
    // (wind, pressing): its pixels may then lie outside the renderer's bounds.
    bool movesVertices() const { return movesVertices_; }
    // Whether the fragment stage lights the pixel (and so reads the shadow map).
    bool readsShadow() const { return readsShadow_; }

    struct Uniform {
        std::string name;
        int location;
        unsigned type;
        int size;
        std::string property;  // "_MainTex" for "_MainTex_ST", else the name
        bool scaleOffset = false;
    };
    // Locations of what the engine sets, found once at link; -1 where the program lacks it.
    struct EngineLocations {
        int model = -1, normalMatrix = -1, view = -1, proj = -1, invViewProj = -1, time = -1;
        int ambientSky = -1, ambientEquator = -1, ambientGround = -1;
        int lightCount = -1, lightDir = -1, lightColor = -1;
        int fogColor = -1, fogParams = -1;
        int shadowMap = -1, shadowMatrix = -1, shadowParams = -1;
    };
    // Links the program in the current context when needed; 0 on failure (logged once).
    unsigned program() const;
    // Whether the program is linked in the current context (without linking it).
    bool linked() const;
    // Active uniforms of the linked program (array names without "[0]").
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    int uniformLocation(const char* n) const;
    const EngineLocations& engineLocations() const { return engine_; }

    // Shadow modes: 0 none, 1 hard, 2 soft. Fog modes: 0 none, 1 linear, 2 exponential, 3
    // exponential squared.
    static constexpr int kShadowModes = 3, kFogModes = 4;
    // The same shader built for one shadow and fog mode (each mode its own program, so no
    // pixel pays for the others), and without its texture read when `textured` is false
    // (the material has none: white), and for `lights` lights (one or none skip the loop
    // over four); itself when it reads none of them or has them already.
    static constexpr int kMaxLights = 4;
    const Shader& variant(int shadowMode, int fogMode, bool textured = true, int lights = kMaxLights) const;
    // Links the programs the engine's own materials and shadows draw with, in the usual
    // shadow and fog mode, and the forms wanted so far, so the first frames that use them
    // don't stall.
    static void compileAll();
    // Asks for this shader's usual form, textured or not, to be linked before its first draw
    // (any thread: a material loading on a worker wants the form it will draw with).
    void want(bool textured) const;
    // Links wanted forms on the thread that owns the context: at least one, more while
    // `budgetMs` lasts. True when none is left.
    static bool linkWanted(float budgetMs);

    // Built-in definitions (ShaderLibrary.cpp).
    struct Source {
        std::string name;
        std::string vertex, fragment;
        std::vector<ShaderProperty> props;
        int queue = 2000;
        BlendMode blend = BlendMode::Opaque;
        CullMode cull = CullMode::Back;
    };
    static const std::vector<Source>& library();

private:
    explicit Shader(const Source& s);
    std::string name_, vs_, fs_;
    // What the fragment stage reads, and the modes this program is built for.
    bool readsShadow_ = false, readsFog_ = false, readsTexture_ = false, movesVertices_ = true;
    int shadowMode_ = 0, fogMode_ = 0;
    bool textured_ = true, oneLight_ = false;
    const Shader* base_ = nullptr;  // the shader a variant was built from
    mutable std::unique_ptr<Shader> variants_[kShadowModes * kFogModes * 2 * 2];
    mutable EngineLocations engine_;
    std::vector<ShaderProperty> props_;
    int queue_;
    BlendMode blend_;
    CullMode cull_;
    mutable unsigned program_ = 0;
    mutable int generation_ = 0;
    mutable bool failed_ = false;
    mutable std::vector<Uniform> uniforms_;
};

}  // namespace wc
