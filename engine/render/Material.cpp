/*
 * Builds materials from JSON files or from code and answers questions about their values. A loaded
 * file goes through create, which settles the shader first, because the shader's declared
 * properties decide how ambiguous values in the file are read. The getters look at the material's
 * own values before the shader's defaults. The methods use the shader pointer without testing it,
 * so the setters refuse null. A separate hook starts textures and shader programs early, before
 * the material itself is loaded.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
// A null from the first lookup means the name is unknown, and the standard shader takes its place.
std::shared_ptr<Shader> shaderOrStandard(const std::string& name) {
    auto s = Shader::find(name);
    return s ? s : Shader::find("Standard");
}

// One "properties" entry of a material file; false when its value has no known form.
bool readProperty(Material& m, const std::string& n, const json& v, LoadContext& ctx) {
    const Shader& s = *m.shader();
    // Null when the shader does not declare the property; the form of the value alone then decides
    // its type.
    const ShaderProperty* sp = s.property(n);
    if (v.is_number()) {
        // An undeclared number is stored as a float, even 3. A file that needs an integer there
        // writes {"int": 3}.
        if (sp && sp->kind == PropertyKind::Int) m.setInt(n, v.get<int>());
        else m.setFloat(n, v.get<float>());
        return true;
    }
    // A string is a texture path unless it starts with '#' or the shader declares another kind;
    // those go on to the colour and vector branch.
    if (v.is_string() && (!sp || sp->kind == PropertyKind::Texture) && v.get<std::string>()[0] != '#') {
        m.setTexture(n, Assets::load<Texture>(v.get<std::string>()));
        return true;
    }
    if (v.is_object() && v.contains("vector")) {
        Vec4 x(0);
        FieldIO<Vec4>::read(x, v["vector"], ctx);
        m.setVector(n, x);
        return true;
    }
    if (v.is_object() && v.contains("int") && v["int"].is_number()) {
        m.setInt(n, v["int"].get<int>());
        return true;
    }
    // This has to come before the general array branch, which would store a colour under the full
    // name. "_MainTex_ST": [2, 2, 0.5, 0] sets scale (2, 2) and offset (0.5, 0) on "_MainTex".
    if (v.is_array() && n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
        Vec4 st(1, 1, 0, 0);
        FieldIO<Vec4>::read(st, v, ctx);
        std::string tex = n.substr(0, n.size() - 3);
        m.setTextureScale(tex, {st.x, st.y});
        m.setTextureOffset(tex, {st.z, st.w});
        return true;
    }
    // Four numbers look the same for a colour and a vector, so only the shader's declaration makes
    // it a vector.
    if (v.is_array() || v.is_string()) {
        if (sp && sp->kind == PropertyKind::Vector) {
            Vec4 x(0);
            FieldIO<Vec4>::read(x, v, ctx);
            m.setVector(n, x);
        } else {
            Color c;
            FieldIO<Color>::read(c, v, ctx);
            m.setColor(n, c);
        }
        return true;
    }
    return false;
}

// Null only when the file cannot be read or its root is not an object. A bad shader entry or
// property is logged and the load goes on with the rest.
std::shared_ptr<Material> loadMaterial(const std::string& key) {
    std::string file = Assets::resourceFile(key, ".json");
    auto r = JsonLoad::readFile(file, "material");
    if (!r.ok()) return nullptr;
    const json& j = r.value;
    if (!j.is_object()) {
        Log::error("material " + file + ": not a JSON object");
        return nullptr;
    }
    std::string shader = "Standard", err;
    if (!readMember(j, "shader", shader, err)) Log::error("material " + file + ": /shader: " + err + "; Standard used");
    auto m = Material::create(shader, key);
    LoadContext ctx;
    ctx.file = file;
    // A queue that is not a whole number is passed over, leaving the shader's own.
    if (auto it = j.find("renderQueue"); it != j.end() && it->is_number_integer()) m->setRenderQueue(it->get<int>());
    if (auto it = j.find("properties"); it != j.end() && it->is_object())
        for (auto& [n, v] : it->items())
            if (!readProperty(*m, n, v, ctx)) ctx.error("property \"" + n + "\" has no known form");
    // Its program links before the frame that first draws it (on the main thread).
    m->shader()->want(m->textured());
    return m;
}
}  // namespace

bool Material::textured(const PropertySet* block) const {
    const PropertyValue* tex = block ? block->find("_MainTex") : nullptr;
    // A block may have an entry that sets only the offset or scale. Its texture is null, so the
    // material's own is used.
    if (!tex || !tex->texture) tex = props_.find("_MainTex");
    return tex && tex->texture;
}

std::shared_ptr<Material> Material::create(const std::string& shaderName, const std::string& name) {
    std::shared_ptr<Material> m(new Material());
    m->name = name;
    m->shader_ = shaderOrStandard(shaderName);
    return m;
}

std::shared_ptr<Material> Material::copy(const Material& source) {
    std::shared_ptr<Material> m(new Material(source));
    return m;
}

// Values are kept even if the new shader does not declare them. A null shader leaves the copy on
// its old one.
std::shared_ptr<Material> Material::withShader(const Material& source, const std::shared_ptr<Shader>& shader) {
    auto m = copy(source);
    if (shader) m->shader_ = shader;
    else Log::error("material " + source.name + ": no shader given, kept " + source.shader_->name());
    return m;
}

void Material::registerAssetLoader() {
    Assets::registerLoader<Material>(loadMaterial);
    // A material is made on the main thread (its shader); its textures can start ahead.
    Assets::aheadHook<Material>([](const std::string& key) {
        // The file is read here just to find what to start; loadMaterial reads it again for the
        // real load.
        auto r = JsonLoad::readFile(Assets::resourceFile(key, ".json"), "material");
        if (!r.ok() || !r.value.is_object()) return;
        auto props = r.value.find("properties");
        bool textured = false;
        if (props != r.value.end() && props->is_object())
            for (auto& [n, v] : props->items())
                if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] != '#') {
                    Assets::loadAhead<Texture>(v.get<std::string>());
                    textured = textured || n == "_MainTex";
                }
        // Its program, too: linked while the title shows, not in the level's first frame.
        auto shader = r.value.find("shader");
        const std::string name = shader != r.value.end() && shader->is_string() ? shader->get<std::string>() : "Standard";
        const auto& names = Shader::names();
        // Checked against the known names first because find can return null, and the result is
        // used at once.
        if (std::find(names.begin(), names.end(), name) != names.end()) Shader::find(name)->want(textured);
    });
}

void Material::setShader(const std::shared_ptr<Shader>& s) {
    if (s) shader_ = s;
    else Log::error("material " + name + ": setShader(null) ignored");
}

// A negative queue means unset, so setting -1 hands the choice back to the shader.
int Material::renderQueue() const { return queue_ >= 0 ? queue_ : shader_->renderQueue(); }

bool Material::hasProperty(const std::string& n) const { return shader_->hasProperty(n) || props_.has(n); }

// Numbers, vectors and colours share this one four-part value, and floats and ints sit in its x. A
// name neither side knows reads as zero.
Vec4 Material::vec(const std::string& n) const {
    if (const PropertyValue* p = props_.find(n)) return p->v;
    if (const ShaderProperty* sp = shader_->property(n)) return sp->defaultValue;
    return Vec4(0);
}

Color Material::getColor(const std::string& n) const { return Color::fromVec(vec(n)); }
float Material::getFloat(const std::string& n) const { return vec(n).x; }
int Material::getInt(const std::string& n) const { return int(vec(n).x); }
Vec4 Material::getVector(const std::string& n) const { return vec(n); }

// Arrays and textures have no shader default here, so an unset one is empty or null.
std::vector<Vec4> Material::getVectorArray(const std::string& n) const {
    if (const PropertyValue* p = props_.find(n)) return p->array;
    return {};
}

std::shared_ptr<Texture> Material::getTexture(const std::string& n) const {
    if (const PropertyValue* p = props_.find(n)) return p->texture;
    return nullptr;
}

// Unset offset and scale read as 0 and 1, which leave texture coordinates as they are.
Vec2 Material::getTextureOffset(const std::string& n) const {
    const PropertyValue* p = props_.find(n);
    return p ? p->offset : Vec2(0);
}

Vec2 Material::getTextureScale(const std::string& n) const {
    const PropertyValue* p = props_.find(n);
    return p ? p->scale : Vec2(1);
}

}  // namespace wc
