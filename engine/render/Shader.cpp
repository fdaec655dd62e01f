#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Gpu.h"

namespace wc {


Shader::Shader(const Source& s)
    : name_(s.name), vs_(s.vertex), fs_(s.fragment), props_(s.props), queue_(s.queue), blend_(s.blend), cull_(s.cull) {
    // The shared head defines both functions; what counts is whether main's body calls them.
    size_t body = fs_.rfind("void main()");
    readsShadow_ = body != std::string::npos && fs_.find("lighting(", body) != std::string::npos;
    readsFog_ = body != std::string::npos && fs_.find("applyFog(", body) != std::string::npos;
    readsTexture_ = body != std::string::npos && fs_.find("mainTex(", body) != std::string::npos;
    const std::string plain = "void main() { emit(aPos, aNormal); }";
    movesVertices_ = vs_.size() < plain.size() || vs_.compare(vs_.size() - plain.size(), plain.size(), plain) != 0;
}

std::shared_ptr<Shader> Shader::find(const std::string& name) {
    // Materials are read on the loading workers too.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (auto& s : library())
        if (s.name == name) return cache[name] = std::shared_ptr<Shader>(new Shader(s));
    Log::error("no shader named \"" + name + "\"");
    return nullptr;
}

const std::vector<std::string>& Shader::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& s : library()) v.push_back(s.name);
        return v;
    }();
    return n;
}

const ShaderProperty* Shader::property(const std::string& n) const {
    for (auto& p : props_)
        if (p.name == n) return &p;
    return nullptr;
}

bool Shader::linked() const { return program_ && generation_ == Gpu::generation() && Gpu::available(); }

unsigned Shader::program() const {
    if (!Gpu::available()) return 0;
    if (generation_ != Gpu::generation()) {
        program_ = 0;
        failed_ = false;
        uniforms_.clear();
        generation_ = Gpu::generation();
    }
    if (program_ || failed_) return program_;
    GLuint p = GlProgram::link(name_, vs_, fs_, {"aPos", "aNormal", "aUV", "aColor"});
    if (!p) {
        failed_ = true;
        return 0;
    }
    program_ = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char nm[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof nm, nullptr, &size, &type, nm);
        std::string s = nm;
        if (auto b = s.find('['); b != std::string::npos) s = s.substr(0, b);
        Uniform u{s, glGetUniformLocation(p, nm), type, size, s, false};
        if (s.size() > 3 && s.compare(s.size() - 3, 3, "_ST") == 0) {
            u.property = s.substr(0, s.size() - 3);
            u.scaleOffset = true;
        }
        uniforms_.push_back(std::move(u));
    }
    EngineLocations& e = engine_;
    e = EngineLocations{};
    std::pair<const char*, int*> names[] = {
        {"uModel", &e.model}, {"uNormalMatrix", &e.normalMatrix}, {"uView", &e.view}, {"uProj", &e.proj},
        {"uInvViewProj", &e.invViewProj}, {"uTime", &e.time}, {"uAmbientSky", &e.ambientSky},
        {"uAmbientEquator", &e.ambientEquator}, {"uAmbientGround", &e.ambientGround}, {"uLightCount", &e.lightCount},
        {"uLightDir", &e.lightDir}, {"uLightColor", &e.lightColor}, {"uFogColor", &e.fogColor},
        {"uFogParams", &e.fogParams}, {"uShadowMap", &e.shadowMap}, {"uShadowMatrix", &e.shadowMatrix},
        {"uShadowParams", &e.shadowParams}};
    for (auto& [n, loc] : names) *loc = uniformLocation(n);
    return program_;
}

const Shader& Shader::variant(int shadowMode, int fogMode, bool textured, int lights) const {
    if (base_) return base_->variant(shadowMode, fogMode, textured, lights);
    int shadow = readsShadow_ ? std::clamp(shadowMode, 0, kShadowModes - 1) : 0;
    int fog = readsFog_ ? std::clamp(fogMode, 0, kFogModes - 1) : 0;
    bool tex = textured || !readsTexture_;
    bool one = lights <= 1 && readsShadow_;  // both come with the lighting
    if (shadow == shadowMode_ && fog == fogMode_ && tex == textured_ && one == oneLight_) return *this;
    std::unique_ptr<Shader>& v = variants_[((shadow * kFogModes + fog) * 2 + (tex ? 1 : 0)) * 2 + (one ? 1 : 0)];
    if (!v) {
        // Both stages: the vertex stage works out the shadow map's coordinates.
        std::string defines = "#define SHADOW_MODE " + std::to_string(shadow) + "\n#define FOG_MODE " + std::to_string(fog) +
                              "\n#define MAIN_TEX " + std::to_string(tex ? 1 : 0) + "\n#define ONE_LIGHT " + std::to_string(one ? 1 : 0) + "\n";
        auto withDefines = [&](std::string src) {
            size_t line = src.find('\n');
            return src.insert(line == std::string::npos ? src.size() : line + 1, defines);
        };
        v.reset(new Shader(Source{name_, withDefines(vs_), withDefines(fs_), props_, queue_, blend_, cull_}));
        v->shadowMode_ = shadow;
        v->fogMode_ = fog;
        v->textured_ = tex;
        v->oneLight_ = one;
        v->base_ = this;
    }
    return *v;
}

namespace {
// Forms that loaded materials will draw with, waiting for the main thread to link them.
std::mutex gWantLock;
std::vector<std::pair<const Shader*, bool>> gWanted;

// Forms linked in this context: when a scene keeps soft shadows near the camera, the
// hard-tap forms of the opaque ones link too, since its far receivers draw with them.
std::vector<std::pair<const Shader*, bool>> gLinked;
int gLinkedGeneration = -1;
bool gHardLinked = false;

// The form the boot links: most scenes fog linearly under one soft-shadowed sun.
const Shader& usualForm(const Shader& s, bool textured) { return s.variant(2, 1, textured, 1); }

void linkForm(const Shader& s, bool textured) {
    usualForm(s, textured).program();
    if (RenderSettings::hardBeyondReach(s.renderQueue())) s.variant(1, 1, textured, 1).program();
    if (std::find(gLinked.begin(), gLinked.end(), std::make_pair(&s, textured)) == gLinked.end()) gLinked.emplace_back(&s, textured);
}
}  // namespace

void Shader::want(bool textured) const {
    const Shader* base = base_ ? base_ : this;
    std::lock_guard<std::mutex> lock(gWantLock);
    // A form linked already costs the main thread one look when it comes again.
    if (std::find(gWanted.begin(), gWanted.end(), std::make_pair(base, textured)) == gWanted.end()) gWanted.emplace_back(base, textured);
}

bool Shader::linkWanted(float budgetMs) {
    if (gLinkedGeneration != Gpu::generation()) {
        gLinked.clear();
        gLinkedGeneration = Gpu::generation();
    }
    // The reach turned on: the forms linked before it want their hard ones.
    const bool hard = RenderSettings::softShadowReach > 0;
    if (hard && !gHardLinked) {
        std::lock_guard<std::mutex> lock(gWantLock);
        for (auto& f : gLinked)
            if (std::find(gWanted.begin(), gWanted.end(), f) == gWanted.end()) gWanted.push_back(f);
    }
    gHardLinked = hard;
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(budgetMs * 1000.f));
    for (bool first = true;; first = false) {
        std::pair<const Shader*, bool> w;
        {
            std::lock_guard<std::mutex> lock(gWantLock);
            if (gWanted.empty()) return true;
            if (!first && std::chrono::steady_clock::now() >= until) return false;
            w = gWanted.front();
            gWanted.erase(gWanted.begin());
        }
        linkForm(*w.first, w.second);
        // Opaque cut-out materials cast through the caster that keeps their holes.
        if (w.first->hasProperty("_Cutoff") && w.first->renderQueue() >= 1500 && w.first->renderQueue() <= 2500)
            if (auto caster = find("Hidden/ShadowCaster")) caster->program();
    }
}

void Shader::compileAll() {
    // Each program the driver holds costs about a megabyte, so the boot links only the
    // forms the engine's own materials draw in most scenes (bodies: the standard shader
    // untextured; particles; the default sky) and the shadow caster; a material
    // read from a file wants its form as it loads, linked before a frame draws it. Other
    // modes and forms link at their first draw (the render step prepares new draws before
    // they show).
    for (const char* n : {"Hidden/DepthCaster", "Skybox/Gradient", "Skybox/Gradient/Layer", "Particles"})
        if (auto s = find(n)) s->want(true);
    if (auto s = find("Standard")) s->want(false);
    linkWanted(1e6f);
    RenderPipeline::warmUp();
}

int Shader::uniformLocation(const char* n) const {
    for (auto& u : uniforms_)
        if (u.name == n) return u.location;
    return -1;
}

}  // namespace wc
