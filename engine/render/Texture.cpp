#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <stb_image.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/IconLibrary.h"
#include "engine/render/TextureGenerator.h"

namespace wc {

namespace {
constexpr int kMaxSide = 8192;

bool validSize(int w, int h, const std::string& what) {
    if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) return true;
    Log::error(strf("texture %s: bad size %dx%d", what.c_str(), w, h));
    return false;
}

std::string contentPath(const std::string& file) {
    if (!file.empty() && file[0] == '/') return file;
    return Assets::contentDir() + "/" + file;
}
}  // namespace

std::shared_ptr<Texture> Texture::fromRGBA(int width, int height, const uint8_t* rgba, const std::string& name) {
    if (!validSize(width, height, name)) return nullptr;
    if (!rgba) {
        Log::error("texture " + name + ": no pixel data");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = name;
    t->w_ = width;
    t->h_ = height;
    t->pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    return t;
}

std::shared_ptr<Texture> Texture::fromPNG(const std::string& file) {
    std::string path = contentPath(file);
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::error("texture " + file + ": cannot read image (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
        return nullptr;
    }
    auto t = fromRGBA(w, h, data, file);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, const std::string& name) {
    if (!validSize(width, height, name)) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = name;
    t->w_ = width;
    t->h_ = height;
    t->target_ = true;
    return t;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const uint8_t px[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> t = fromRGBA(1, 1, px, "white");
    return t;
}

void Texture::registerAssetLoader() {
    Assets::registerLoader<Texture>([](const std::string& key) -> std::shared_ptr<Texture> {
        if (key.rfind("icon:", 0) == 0) return IconLibrary::icon(key.substr(5));
        if (key.rfind("Generated/", 0) == 0) {
            auto t = TextureGenerator::generate(key);
            if (!t) Log::error("no generated texture \"" + key + "\"");
            return t;
        }
        std::string file = Assets::resourceFile(key, ".png");
        if (file.empty()) return nullptr;
        return fromPNG(file);
    });
    // Generated textures and icons are drawn on a worker; pictures load when first drawn,
    // as before.
    Assets::allowAhead<Texture>([](const std::string& key) { return key.rfind("Generated/", 0) == 0 || key.rfind("icon:", 0) == 0; });
}

Texture::~Texture() {
    if (id_ && generation_ == Gpu::generation() && Gpu::available()) {
        GLuint id = id_;
        glDeleteTextures(1, &id);
    }
}

bool Texture::setPixels(const uint8_t* rgba) {
    if (target_ || !rgba) {
        Log::error("texture " + name_ + ": setPixels needs pixel data and a plain texture");
        return false;
    }
    pixels_.assign(rgba, rgba + pixels_.size());
    dirty_ = true;
    return true;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || pixels_.empty()) return Color::clear();
    const uint8_t* p = &pixels_[(size_t(h_ - 1 - y) * w_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setFilter(TextureFilter f) {
    filter_ = f;
    dirty_ = true;
}

void Texture::setWrap(TextureWrap w) {
    wrap_ = w;
    dirty_ = true;
}

unsigned Texture::glTexture() const {
    if (!Gpu::available()) return 0;
    if (generation_ != Gpu::generation()) {
        id_ = 0;
        dirty_ = true;
    }
    if (!id_ || dirty_) upload();
    return id_;
}

void Texture::upload() const {
    if (!id_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        id_ = id;
        generation_ = Gpu::generation();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint f = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    GLint wr = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Tiling and generated scene images get mipmaps, so ground and far cards don't
    // sparkle; interface images and font atlases are drawn near 1:1 and stay sharp.
    bool scene = wrap_ == TextureWrap::Repeat || (name_.rfind("Generated/", 0) == 0 && name_.rfind("Generated/UI/", 0) != 0);
    bool mips = !target_ && filter_ == TextureFilter::Linear && scene && (w_ > 1 || h_ > 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
    if (target_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        // GL's first row is the bottom one: flip so uv (0, 0) is the image's bottom-left.
        std::vector<uint8_t> flipped(pixels_.size());
        size_t row = size_t(w_) * 4;
        for (int y = 0; y < h_; ++y)
            std::copy_n(&pixels_[size_t(h_ - 1 - y) * row], row, &flipped[size_t(y) * row]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    }
    dirty_ = false;
}

}  // namespace wc
