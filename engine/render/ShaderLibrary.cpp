// The built-in shaders (GLSL ES 3.00) and the properties each one reads.
#include "engine/render/Shader.h"

namespace wc {

namespace {

// GLSL wants the version directive first. It has a line of its own because Shader::variant and
// twoSided insert their defines after the first newline, which puts them ahead of the #ifndef
// defaults in the heads.
const char* kVertexPrelude = "#version 300 es\nprecision highp float;\n";
// Shader::program passes these same four names to GlProgram::link, so a renamed or added attribute
// has to change there too.
const char* kVertexAttributes = "in vec3 aPos; in vec3 aNormal; in vec2 aUV; in vec4 aColor;\n";
// A body ends in emit when it works in object space, or in emitWorld when it has already moved the
// vertex in world space. The map's clip range -1..1 becomes 0..1 by halving and adding 0.5, so x =
// -0.5 lands at 0.25. The normal offset is a direction: it takes the same halving but neither the
// translation nor the added 0.5. Texture coordinates scale first and then shift: with _MainTex_ST
// (2, 2, 0.5, 0), (0.25, 0.5) becomes (1, 1). rotateAround needs an axis of unit length, or it
// stretches what it turns.
const char* kVertexHead = R"(uniform mat4 uModel; uniform mat4 uView; uniform mat4 uProj; uniform mat3 uNormalMatrix;
uniform float uTime;
uniform vec4 _MainTex_ST;
out vec3 vNormal; out vec2 vUV; out vec4 vColor; out vec3 vView; out vec3 vWorld;
#ifndef SHADOW_MODE
#define SHADOW_MODE 0
#endif
#ifndef TWO_SIDED
#define TWO_SIDED 0
#endif
#if SHADOW_MODE > 0
// Where the vertex lies in the shadow map, moved by the normal offset along its normal: the
// map's projection is affine, so this interpolates as the world position and normal do and
// no pixel pays the matrix (on the software rasteriser about half of what a hard tap costs).
uniform mat4 uShadowMatrix; uniform vec3 uShadowParams;
out vec3 vShadow;
#if TWO_SIDED
out vec3 vShadowOffset;  // apart: a card's back face takes it the other way
#endif
#endif
void emitWorld(vec3 world, vec3 objNormal) {
    vNormal = normalize(uNormalMatrix * objNormal);
    vWorld = world;
#if SHADOW_MODE > 0
    vec3 offset = mat3(uShadowMatrix) * vNormal * (0.5 * uShadowParams.z);
    vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz * 0.5 + 0.5;
#if TWO_SIDED
    vShadowOffset = offset;
#else
    vShadow += offset;
#endif
#endif
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vec4 v = uView * vec4(world, 1.0);
    vView = v.xyz;
    gl_Position = uProj * v;
}
void emit(vec3 objPos, vec3 objNormal) { emitWorld((uModel * vec4(objPos, 1.0)).xyz, objNormal); }
vec3 rotateAround(vec3 p, vec3 axis, vec3 centre, float a) {
    vec3 q = p - centre;
    return centre + q * cos(a) + cross(axis, q) * sin(a) + axis * dot(axis, q) * (1.0 - cos(a));
}
)";

// SHADOW_MODE and TWO_SIDED must agree with the vertex stage, since they decide which varyings
// exist. Points outside the map, or at its far end and beyond, count as lit. Strength fades the
// shadow: a tap of 0.25 at strength 0.6 leaves 0.55 of the first light, and the other lights cast
// none. lighting expects a unit normal, because n.y is the blend weight between equator and sky or
// ground. Linear fog from 10 to 50 keeps 0.75 of the colour at depth 20; the 1e-4 floor avoids a
// division by zero when both distances are equal.
const char* kFragmentHead = R"(#version 300 es
precision highp float;
in vec3 vNormal; in vec2 vUV; in vec4 vColor; in vec3 vView; in vec3 vWorld;
out vec4 fragColor;
uniform vec3 uAmbientSky; uniform vec3 uAmbientEquator; uniform vec3 uAmbientGround;
uniform int uLightCount; uniform vec3 uLightDir[4]; uniform vec3 uLightColor[4];
uniform vec3 uFogColor; uniform vec3 uFogParams;
// SHADOW_MODE and FOG_MODE are set per program variant (Shader::variant): the software
// rasteriser runs both sides of a branch, so a mode chosen by a uniform would cost every
// pixel every mode's work.
#ifndef SHADOW_MODE
#define SHADOW_MODE 0
#endif
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
// ONE_LIGHT 1: the scene has at most one light, so no pixel pays the loop over four.
#ifndef ONE_LIGHT
#define ONE_LIGHT 0
#endif
// MAIN_TEX 0: the material has no texture, so it would sample the white one.
#ifndef MAIN_TEX
#define MAIN_TEX 1
#endif
#if MAIN_TEX
uniform sampler2D _MainTex;
vec4 mainTex() { return texture(_MainTex, vUV); }
#else
vec4 mainTex() { return vec4(1.0); }
#endif
// The first light's shadow map: 0 off, 1 hard (one filtered tap), 2 soft (four taps).
// The map has one level, so taps name it and the rasteriser works out no level of detail.
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;  // strength, texel size, normal offset
// TWO_SIDED 1: faces seen from behind are lit on their back (cards).
#ifndef TWO_SIDED
#define TWO_SIDED 0
#endif
#if SHADOW_MODE > 0
in vec3 vShadow;
#if TWO_SIDED
in vec3 vShadowOffset;
#endif
#endif
float shadowAt() {
#if SHADOW_MODE == 0
    return 1.0;
#else
#if TWO_SIDED
    vec3 q = vShadow + (gl_FrontFacing ? vShadowOffset : -vShadowOffset);
#else
    vec3 q = vShadow;
#endif
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
#if SHADOW_MODE == 1
    float s = textureLod(uShadowMap, q, 0.0);
#else
    float t = uShadowParams.y;
    float s = 0.25 * (textureLod(uShadowMap, q + vec3(-t, -t, 0.0), 0.0) + textureLod(uShadowMap, q + vec3(t, -t, 0.0), 0.0)
              + textureLod(uShadowMap, q + vec3(-t, t, 0.0), 0.0) + textureLod(uShadowMap, q + vec3(t, t, 0.0), 0.0));
#endif
    return mix(1.0, s, uShadowParams.x);
#endif
}
vec3 lighting(vec3 n) {
    vec3 l = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    // Once, outside the loop: its body runs for every light.
    float lit0 = shadowAt();
#if ONE_LIGHT
    if (uLightCount > 0) l += uLightColor[0] * (max(dot(n, -uLightDir[0]), 0.0) * lit0);
#else
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        float d = max(dot(n, -uLightDir[i]), 0.0);
        if (i == 0) d *= lit0;
        l += uLightColor[i] * d;
    }
#endif
    return l;
}
// Fog at view depth `d`.
vec3 applyFog(vec3 c, float d) {
#if FOG_MODE == 0
    return c;
#else
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.z * d);
#else
    float f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
#endif
    return mix(uFogColor, c, f);
#endif
}
// Fog by the pixel's own view depth, so large faces fog evenly.
vec3 applyFog(vec3 c) { return applyFog(c, abs(vView.z)); }
)";

// The body goes last, so it can declare uniforms of its own and call the head's functions, and so
// Shader's constructor can recognise a plain vertex stage by the end of the text.
std::string vertex(const char* body) { return std::string(kVertexPrelude) + kVertexAttributes + kVertexHead + body; }
// Shader's constructor searches for "lighting(", "applyFog(" and "mainTex(" after the last "void
// main()". A body has to call them from main itself: a call tucked into a helper above main would
// go unnoticed, and variant would then not build the modes it needs.
std::string fragment(const char* body) { return std::string(kFragmentHead) + body; }
// A stage of a two-sided form (TWO_SIDED): the define goes after the version line, which must stay first.
std::string twoSided(std::string stage) { return stage.insert(stage.find('\n') + 1, "#define TWO_SIDED 1\n"); }

// Shader's constructor compares the end of the vertex source with this text, character by
// character. Even an added space or newline would make movesVertices true for every shader built
// on it, so a change here must be repeated there.
const char* kStandardVS = R"(void main() { emit(aPos, aNormal); })";

// _VertexColors 0 lets a material cover a vertex-coloured body in its own colour (dead grey).
const char* kLitFS = R"(uniform vec4 _Color; uniform vec4 _EmissionColor;
uniform float _VertexColors;
void main() {
    vec4 base = mainTex() * _Color * mix(vec4(1.0), vColor, _VertexColors);
    vec3 c = base.rgb * lighting(normalize(vNormal)) + _EmissionColor.rgb;
    fragColor = vec4(applyFog(c), OUT_ALPHA);
})";

// The vertex colour multiplies in fully here, with no _VertexColors switch. With no call to
// lighting, the shadow and one-light settings fold away in Shader::variant, and only fog and
// texture make separate programs. OUT_ALPHA isn't GLSL: withAlpha has to replace it before the
// source is compiled.
const char* kUnlitFS = R"(uniform vec4 _Color;
void main() {
    vec4 base = mainTex() * _Color * vColor;
    fragColor = vec4(applyFog(base.rgb), OUT_ALPHA);
})";

// Vertices up to height 0.01 stay put, which keeps the plant rooted. The wind axis is brought from
// world into object space and normalised for rotateAround. The angle grows with height: at h = 5,
// with the default maximum of 10 and amplitude of 1.5, it swings between -0.75 and 0.75 degrees.
// It is applied twice, first about the stem at the vertex's own height to tilt it, then about the
// root to lean it. The shake is a further turn in radians about the root, switched on by w,
// growing from 0.7 of its angle low down to all of it at full height.
const char* kVegetationVS = R"(uniform vec4 _OffsetPhaseVegetation; uniform vec4 _ShakeDataVegetation;
uniform float _MBAmplitude; uniform float _MBAmplitudeOffset; uniform float _MBFrequency; uniform float _MBFrequencyOffset;
uniform float _MBPhase; uniform float _MBDefaultBending; uniform float _MBMaxHeight; uniform float _MBWindDir;
uniform float _MBWindDirOffset;
void main() {
    vec3 p = aPos;
    float h = p.y;
    if (h > 0.01) {
        vec4 phi = _OffsetPhaseVegetation;
        float maxH = max(_MBMaxHeight, 1e-4);
        float w = radians(_MBWindDir + _MBWindDirOffset);
        vec3 axis = inverse(mat3(uModel)) * vec3(cos(w), 0.0, -sin(w));
        axis = length(axis) > 1e-6 ? normalize(axis) : vec3(1.0, 0.0, 0.0);
        float F = _MBFrequency * (1.0 + 0.1 * sin(phi.x)) + _MBFrequencyOffset;
        float P = _MBPhase * (1.0 + 0.1 * sin(phi.y));
        float a = radians((h / maxH) * (_MBDefaultBending + (_MBAmplitude + _MBAmplitudeOffset) * sin(P * (phi.z + F * uTime))));
        p = rotateAround(p, axis, vec3(0.0, h, 0.0), a);
        p = rotateAround(p, axis, vec3(0.0), a);
        vec3 s = vec3(_ShakeDataVegetation.x, 0.0, _ShakeDataVegetation.z);
        if (_ShakeDataVegetation.w > 0.0 && length(s) > 1e-6)
            p = rotateAround(p, normalize(s), vec3(0.0), _ShakeDataVegetation.y * (0.7 + 0.3 * clamp(h / maxH, 0.0, 1.0)));
    }
    emit(p, aNormal);
})";

// Each effector is a world-space centre with its radius in w; a radius of zero or less switches it
// off. Overlapping effectors don't add up their pressure, the strongest wins, but their directions
// are summed by weight. At distance 0.5 inside radius 2 the pressure is 0.75, so a vertex 0.4 high
// sinks by 0.255 and moves 0.18 sideways. Where opposite pushes cancel, it just sinks. The wind
// then leans it by _WindData.w radians towards the point in xz, lowering it as it goes so that it
// follows an arc. Vertices at or below height 0 don't move.
const char* kGrassVS = R"(uniform vec4 _EffectorsData[100]; uniform int _EffectorsDataLength; uniform vec4 _WindData;
void main() {
    vec3 w = (uModel * vec4(aPos, 1.0)).xyz;
    float h = max(aPos.y, 0.0);
    float press = 0.0;
    vec2 away = vec2(0.0);
    int n = min(_EffectorsDataLength, 100);
    for (int i = 0; i < 100; ++i) {
        if (i >= n) break;
        vec4 e = _EffectorsData[i];
        vec3 d = w - e.xyz;
        float dist = length(d);
        if (e.w > 0.0 && dist < e.w) {
            float k = 1.0 - dist / e.w;
            if (k > press) press = k;
            away += (length(d.xz) > 1e-4 ? normalize(d.xz) : vec2(0.0)) * k;
        }
    }
    // Pressed grass lies down, pushed away from the press centres.
    w.y -= h * press * 0.85;
    w.xz += (length(away) > 1e-4 ? normalize(away) : vec2(0.0)) * h * press * 0.6;
    if (_WindData.w != 0.0) {
        vec2 to = _WindData.xz - w.xz;
        vec2 dir = length(to) > 1e-4 ? normalize(to) : vec2(0.0);
        w.xz += dir * sin(_WindData.w) * h;
        w.y -= h * (1.0 - cos(_WindData.w));
    }
    emitWorld(w, aNormal);
})";

// The hue turns by rotating the colour about the grey diagonal, whose unit vector has 0.57735 in
// each component. Greys lie on that axis and stay as they are; 120 degrees takes pure red to pure
// green. The clamp is needed because a turn can leave the 0..1 range: yellow turned by 60 degrees
// comes to about (0.33, 1.33, 0.33). Tone and light multiply afterwards.
const char* kHueToneFS = R"(uniform vec4 _Color; uniform float _HUE; uniform vec4 _ToneColor;
vec3 hueShift(vec3 c, float degrees) {
    const vec3 k = vec3(0.57735);
    float a = radians(degrees);
    return c * cos(a) + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cos(a));
}
void main() {
    vec4 base = mainTex() * _Color * vColor;
    vec3 c = clamp(hueShift(base.rgb, _HUE), 0.0, 1.0) * _ToneColor.rgb;
    fragColor = vec4(applyFog(c * lighting(normalize(vNormal))), 1.0);
})";

// The sky is drawn as a grid over the screen (RenderPipeline's skyGrid) and its gradient
// worked out at the grid's corners: it changes slowly down the screen, and a pixel of
// the software rasteriser then pays no normalise or power.
const char* kSkyGradient = R"(uniform vec4 _TopColor; uniform vec4 _HorizonColor; uniform vec4 _BottomColor; uniform float _Exponent;
vec3 gradient(vec3 dir) {
    float y = normalize(dir).y;
    float e = max(_Exponent, 0.01);
    // One power for both halves: the rasteriser would work out both sides of a choice.
    return mix(_HorizonColor.rgb, y >= 0.0 ? _TopColor.rgb : _BottomColor.rgb, pow(abs(y), e));
}
)";
// Positions are taken as clip coordinates directly, so the model and view matrices play no part.
// Unprojecting the same point at the near and far planes and subtracting gives the view direction,
// whose length gradient removes. With z and w both 1 the sky lies at the far end of the depth
// range, behind whatever is nearer. It bypasses emit, so it has to fill the head's varyings
// itself.
const char* kSkyboxVS = R"(uniform mat4 uInvViewProj;
out vec3 vSky;
void main() {
    vec4 far = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(aPos.xy, -1.0, 1.0);
    vSky = gradient(far.xyz / far.w - near.xyz / near.w);
    vNormal = vec3(0.0); vUV = aUV; vColor = aColor; vView = vec3(0.0); vWorld = vec3(0.0);
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
})";
// Since main calls none of the head's shared functions, Shader::variant hands back the same shader
// for whatever modes are asked, and the sky needs a single program.
const char* kSkyboxFS = R"(in vec3 vSky;
void main() { fragColor = vec4(vSky, 1.0); })";

// The sky with a flat unlit quad in front of it blended in (SkyLayer). A pixel's ray from the
// eye, eye + t * vDir, meets the quad's plane at t = e.z / k (k = -d.z, d = vDir in the
// quad's rectangle space), inside it where 0 <= e.xy * k + e.z * d.xy <= k: all of these are
// linear across the screen, so the vertex stage works them out and no pixel divides for them.
const char* kSkyLayerVS = R"(uniform mat4 uInvViewProj;
uniform vec4 _LayerEye;      // the eye in the rectangle's space, on its positive side
uniform vec4 _LayerAxes[3];  // world directions into that space, by row
uniform vec4 _LayerDepth;    // the view's depth row, for the quad's fog
out vec3 vSky;
out vec4 vLayer;  // e.xy * k + e.z * d.xy, k, the view depth along the ray
void main() {
    vec4 far = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(aPos.xy, -1.0, 1.0);
    vec3 dir = far.xyz / far.w - near.xyz / near.w;
    vSky = gradient(dir);
    vec3 d = vec3(dot(_LayerAxes[0].xyz, dir), dot(_LayerAxes[1].xyz, dir), dot(_LayerAxes[2].xyz, dir));
    vLayer = vec4(_LayerEye.xy * -d.z + _LayerEye.z * d.xy, -d.z, dot(_LayerDepth.xyz, dir));
    vNormal = vec3(0.0); vUV = aUV; vColor = aColor; vView = vec3(0.0); vWorld = vec3(0.0);
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
})";
// The rectangle spans 0..1 on both axes, and the test compares against k instead of dividing by
// it. With the eye at (0.5, 0.5, 2), the direction (0, 0, -1) gives k = 1 and (0.5, 0.5), a hit;
// (0.5, 0, -1) gives x = 1.5, a miss. A k of zero or less means the ray never reaches the plane.
// The haze is worked out even then, with a meaningless quotient, but hit keeps it out of the
// result. Fog touches the quad alone, not the sky around it.
const char* kSkyLayerFS = R"(in vec3 vSky; in vec4 vLayer;
uniform vec4 _LayerEye;
uniform vec4 _LayerColor;  // the quad's colour and alpha before fog
void main() {
    vec3 c = vSky;
    float k = vLayer.z;
    bool hit = k > 0.0 && vLayer.x >= 0.0 && vLayer.x <= k && vLayer.y >= 0.0 && vLayer.y <= k;
    vec3 haze = applyFog(_LayerColor.rgb, abs(_LayerEye.z * vLayer.w / k));
    fragColor = vec4(hit ? mix(c, haze, _LayerColor.a) : c, 1.0);
})";

// Unlit, with the alpha passed on for the blend stage. Both particle shaders share this body and
// differ only in their blend mode.
const char* kParticlesFS = R"(uniform vec4 _Color;
void main() {
    vec4 c = mainTex() * vColor * _Color;
    fragColor = vec4(applyFog(c.rgb), c.a);
})";

// Only the texture's alpha counts, as the glyph's coverage; its colour is ignored. Half coverage
// under a colour of alpha 0.5 gives 0.25.
const char* kTextFS = R"(uniform vec4 _Color;
void main() {
    vec4 c = vColor * _Color;
    fragColor = vec4(applyFog(c.rgb), c.a * mainTex().a);
})";

// The comparison is strict: at the default cutoff of 0.5 an alpha of exactly 0.5 stays. Discarding
// comes first, so dropped pixels don't go on to the lighting. The flipped normal goes with the
// flipped shadow offset in shadowAt, which is why this body is built with TWO_SIDED.
const char* kCutoutFS = R"(uniform vec4 _Color; uniform vec4 _EmissionColor; uniform float _Cutoff;
void main() {
    vec4 base = mainTex() * _Color * vColor;
    if (base.a < _Cutoff) discard;
    vec3 n = normalize(vNormal);
    // Cards are seen from both sides: light the side facing the viewer.
    if (!gl_FrontFacing) n = -n;
    fragColor = vec4(applyFog(base.rgb * lighting(n) + _EmissionColor.rgb), 1.0);
})";

// Depth only; cut-out materials keep their holes in the shadow.
const char* kShadowCasterFS = R"(uniform vec4 _Color; uniform float _Cutoff;
void main() {
    if (mainTex().a * _Color.a < _Cutoff) discard;
    fragColor = vec4(1.0);
})";

// Opaque casters: no texture read and no discard, so the rasteriser can reject hidden
// pixels early and write depth alone.
const char* kDepthCasterFS = R"(void main() { fragColor = vec4(1.0); })";

// The body must contain OUT_ALPHA once and call its colour `base`. Just the first occurrence is
// replaced, and with none at all replace throws std::out_of_range.
std::string withAlpha(const char* body, bool blended) {
    std::string s = fragment(body);
    std::string token = "OUT_ALPHA";
    s.replace(s.find(token), token.size(), blended ? "base.a" : "1.0");
    return s;
}

ShaderProperty color(const char* n, Vec4 d = Vec4(1)) { return {n, PropertyKind::Color, d, 0}; }
ShaderProperty texture(const char* n) { return {n, PropertyKind::Texture, Vec4(1), 0}; }
// A scalar default sits in the first component of the Vec4 that serves every kind, so a _Cutoff of
// 0.5 is stored as (0.5, 0, 0, 0).
ShaderProperty number(const char* n, float d) { return {n, PropertyKind::Float, Vec4(d, 0, 0, 0), 0}; }
ShaderProperty vector(const char* n, Vec4 d = Vec4(0)) { return {n, PropertyKind::Vector, d, 0}; }

// These match the uniforms of kLitFS. By default the emission adds nothing and the vertex colour
// multiplies in fully.
std::vector<ShaderProperty> litProps() {
    return {color("_Color"), texture("_MainTex"), color("_EmissionColor", Vec4(0, 0, 0, 1)), number("_VertexColors", 1)};
}
// Duplicate names aren't merged; Shader::property would return the one from `a`, as it stops at
// the first match.
std::vector<ShaderProperty> plus(std::vector<ShaderProperty> a, const std::vector<ShaderProperty>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Built once, at the first call; C++ makes that initialisation safe across threads, and the
// reference stays valid afterwards. Fields left off the end of an entry take Source's defaults:
// queue 2000, opaque, back faces culled. Names must be unique, because Shader::find takes the
// first match.
const std::vector<Shader::Source>& Shader::library() {
    static const std::vector<Source> lib = [] {
        std::vector<Source> l;
        l.push_back({"Standard", vertex(kStandardVS), withAlpha(kLitFS, false), litProps()});
        l.push_back({"Transparent", vertex(kStandardVS), withAlpha(kLitFS, true), litProps(), 3000, BlendMode::Alpha});
        l.push_back({"Unlit", vertex(kStandardVS), withAlpha(kUnlitFS, false), {color("_Color"), texture("_MainTex")}});
        l.push_back({"Unlit/Transparent", vertex(kStandardVS), withAlpha(kUnlitFS, true), {color("_Color"), texture("_MainTex")},
                     3000, BlendMode::Alpha});
        l.push_back({"Vegetation", vertex(kVegetationVS), withAlpha(kLitFS, false),
                     plus(litProps(), {vector("_OffsetPhaseVegetation"), vector("_ShakeDataVegetation"), number("_MBAmplitude", 1.5f),
                                       number("_MBAmplitudeOffset", 0), number("_MBFrequency", 1.1f), number("_MBFrequencyOffset", 0),
                                       number("_MBPhase", 1), number("_MBDefaultBending", 0), number("_MBMaxHeight", 10),
                                       number("_MBWindDir", 0), number("_MBWindDirOffset", 0)}),
                     2000, BlendMode::Opaque, CullMode::Off});
        // The array size of 100 has to equal the uniform's length and both limits in kGrassVS;
        // change them together.
        l.push_back({"Grass", vertex(kGrassVS), withAlpha(kLitFS, false),
                     plus(litProps(), {{"_EffectorsData", PropertyKind::VectorArray, Vec4(0), 100},
                                       {"_EffectorsDataLength", PropertyKind::Int, Vec4(0), 0}, vector("_WindData")}),
                     2000, BlendMode::Opaque, CullMode::Off});
        // Both stages need the define, or one would declare vShadowOffset without the other.
        // Having _Cutoff and a queue of 2450, inside the range that linkWanted checks, also gets
        // the hole-keeping shadow caster linked along with this shader.
        l.push_back({"Cutout", twoSided(vertex(kStandardVS)), twoSided(fragment(kCutoutFS)), plus(litProps(), {number("_Cutoff", 0.5f)}), 2450,
                     BlendMode::Opaque, CullMode::Off});
        // With _Cutoff at its default of 0 the discard test fails for any alpha from 0 up, so
        // holes appear only once a cutoff is set.
        l.push_back({"Hidden/ShadowCaster", vertex(kStandardVS), fragment(kShadowCasterFS),
                     {color("_Color"), texture("_MainTex"), number("_Cutoff", 0)}, 2000, BlendMode::Opaque, CullMode::Off});
        l.push_back({"Hidden/DepthCaster", vertex(kStandardVS), fragment(kDepthCasterFS), {}, 2000, BlendMode::Opaque,
                     CullMode::Off});
        // Uses fragment directly, because the body writes an alpha of 1.0 itself and has no
        // OUT_ALPHA for withAlpha to find.
        l.push_back({"HueTone", vertex(kStandardVS), fragment(kHueToneFS),
                     {color("_Color"), texture("_MainTex"), number("_HUE", 0), color("_ToneColor")}});
        // An exponent of 1 blends in step with the direction's height: at y = 0.5 the red is
        // halfway between 0.85 and 0.35, which is 0.6.
        const std::vector<ShaderProperty> sky = {color("_TopColor", Vec4(0.35f, 0.6f, 0.95f, 1)),
                                                 color("_HorizonColor", Vec4(0.85f, 0.9f, 0.95f, 1)),
                                                 color("_BottomColor", Vec4(0.45f, 0.45f, 0.4f, 1)), number("_Exponent", 1)};
        // The gradient has to come before the body that calls it. The joined string is a
        // temporary, but it outlives the call to vertex, which copies it.
        l.push_back({"Skybox/Gradient", vertex((std::string(kSkyGradient) + kSkyboxVS).c_str()), fragment(kSkyboxFS), sky, 1000});
        // The properties are those of the plain sky; the _Layer uniforms aren't among them, so
        // Shader::property returns null for those names.
        l.push_back({"Skybox/Gradient/Layer", vertex((std::string(kSkyGradient) + kSkyLayerVS).c_str()), fragment(kSkyLayerFS), sky,
                     1000});
        l.push_back({"Particles", vertex(kStandardVS), fragment(kParticlesFS), {color("_Color"), texture("_MainTex")}, 3000,
                     BlendMode::Alpha, CullMode::Off});
        l.push_back({"Particles/Additive", vertex(kStandardVS), fragment(kParticlesFS), {color("_Color"), texture("_MainTex")},
                     3000, BlendMode::Additive, CullMode::Off});
        l.push_back({"Text", vertex(kStandardVS), fragment(kTextFS), {color("_Color"), texture("_MainTex")}, 3000,
                     BlendMode::Alpha, CullMode::Off});
        return l;
    }();
    return lib;
}

}  // namespace wc
