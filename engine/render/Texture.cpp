#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <stb_image.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/IconLibrary.h"
#include "engine/render/MipChain.h"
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

std::shared_ptr<Texture> Texture::make(int width, int height, TextureFormat format, const uint8_t* data, const std::string& name) {
    if (!validSize(width, height, name)) return nullptr;
    if (!data) {
        Log::error("texture " + name + ": no pixel data");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = name;
    t->w_ = width;
    t->h_ = height;
    t->format_ = format;
    t->pixels_.assign(data, data + t->byteCount());
    return t;
}

std::shared_ptr<Texture> Texture::fromRGBA(int width, int height, const uint8_t* rgba, const std::string& name) {
    return make(width, height, TextureFormat::RGBA8, rgba, name);
}

std::shared_ptr<Texture> Texture::fromAlpha(int width, int height, const uint8_t* alpha, const std::string& name) {
    return make(width, height, TextureFormat::Alpha8, alpha, name);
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
        // Each kind can be made again from its key, so none keeps its pixels after upload.
        Source make;
        if (key.rfind("icon:", 0) == 0) {
            make = [name = key.substr(5)] { return IconLibrary::icon(name); };
        } else if (key.rfind("Generated/", 0) == 0) {
            make = [key] {
                auto t = TextureGenerator::generate(key);
                if (!t) Log::error("no generated texture \"" + key + "\"");
                return t;
            };
        } else {
            std::string file = Assets::resourceFile(key, ".png");
            if (file.empty()) return nullptr;
            make = [file] { return fromPNG(file); };
        }
        auto t = make();
        if (t) t->setSource(std::move(make));
        return t;
    });
    // Generated textures and icons are drawn on a worker; pictures load when first drawn,
    // as before (loaded ahead, the pictures of screens not shown yet would hold their
    // pixels from the boot on).
    Assets::allowAhead<Texture>([](const std::string& key) { return key.rfind("Generated/", 0) == 0 || key.rfind("icon:", 0) == 0; });
}

Texture::~Texture() {
    if (id_ && generation_ == Gpu::generation() && Gpu::available()) {
        GLuint id = id_;
        glDeleteTextures(1, &id);
    }
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (pixels_.empty() && source_) remake();
    return pixels_;
}

bool Texture::setPixels(const uint8_t* data) {
    if (target_ || !data) {
        Log::error("texture " + name_ + ": setPixels needs pixel data and a plain texture");
        return false;
    }
    // These pixels are now the image: a source would remake the old one.
    source_ = nullptr;
    pixels_.assign(data, data + byteCount());
    dirty_ = true;
    return true;
}

void Texture::setSource(Source source) {
    source_ = std::move(source);
    if (source_ && id_ && !dirty_ && generation_ == Gpu::generation()) std::vector<uint8_t>().swap(pixels_);
}

void Texture::sourceChanged() {
    if (!source_) return;
    std::vector<uint8_t>().swap(pixels_);
    dirty_ = true;
}

void Texture::remake() const {
    std::shared_ptr<Texture> t = source_ ? source_() : nullptr;
    if (t && t->w_ == w_ && t->h_ == h_ && t->format_ == format_ && t->pixels_.size() == byteCount()) {
        pixels_ = std::move(t->pixels_);
        return;
    }
    Log::error("texture " + name_ + ": cannot be made again; drawn transparent");
    pixels_.assign(byteCount(), 0);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || target_) return Color::clear();
    const std::vector<uint8_t>& px = pixels();
    if (px.empty()) return Color::clear();
    size_t i = size_t(h_ - 1 - y) * w_ + x;
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, px[i] / 255.f};
    const uint8_t* p = &px[i * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setFilter(TextureFilter f) {
    if (f == filter_) return;
    filter_ = f;
    paramsDirty_ = true;
}

void Texture::setWrap(TextureWrap w) {
    if (w == wrap_) return;
    wrap_ = w;
    paramsDirty_ = true;
}

unsigned Texture::glTexture() const {
    if (!Gpu::available()) return 0;
    if (generation_ != Gpu::generation()) {
        id_ = 0;
        dirty_ = true;
    }
    if (!id_ || dirty_) upload();
    else if (paramsDirty_) {
        glBindTexture(GL_TEXTURE_2D, id_);
        applyParameters();
    }
    return id_;
}

// Tiling and generated scene images get mipmaps, so ground and far cards don't sparkle;
// interface images and font atlases are drawn near 1:1 and stay sharp. A pixel reads the
// nearer level only: blending two levels costs the software rasteriser a second filtered
// read for a change the eye does not see on these soft images.
bool Texture::wantsMipmaps() const {
    bool scene = wrap_ == TextureWrap::Repeat || (name_.rfind("Generated/", 0) == 0 && name_.rfind("Generated/UI/", 0) != 0);
    return !target_ && filter_ == TextureFilter::Linear && scene && (w_ > 1 || h_ > 1);
}

// Filter and wrap of the bound texture. Mip levels come with the upload; a filter or wrap
// change that first wants them makes them from the image the GPU holds, so it never needs
// the pixels.
void Texture::applyParameters() const {
    GLint f = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    GLint wr = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    bool mips = wantsMipmaps();
    if (mips && !mipmapped_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        mipmapped_ = true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_NEAREST : f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wr);
    paramsDirty_ = false;
}

void Texture::upload() const {
    if (!id_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        id_ = id;
        generation_ = Gpu::generation();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    mipmapped_ = false;
    if (target_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        pixels();
        // GL's first row is the bottom one: flipped so uv (0, 0) is the image's bottom-left.
        // In place, and back when the copy is kept: a second copy of a large picture would
        // be held beside the driver's at the upload, the image's largest moment.
        const size_t row = byteCount() / size_t(h_);
        auto flipRows = [&] {
            for (int y = 0; y < h_ / 2; ++y)
                std::swap_ranges(&pixels_[size_t(y) * row], &pixels_[size_t(y) * row] + row, &pixels_[size_t(h_ - 1 - y) * row]);
        };
        flipRows();
        const std::vector<uint8_t>& flipped = pixels_;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format_ == TextureFormat::Alpha8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w_, h_, 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
            // Mip levels made here: the software driver's own mipmap blit compiles shaders
            // in whatever frame first shows the texture.
            if (wantsMipmaps()) {
                MipChain::upload(flipped.data(), w_, h_);
                mipmapped_ = true;
            }
        }
        // The GPU has the image now; the copy is made again from the source when needed.
        if (source_) std::vector<uint8_t>().swap(pixels_);
        else flipRows();
    }
    applyParameters();
    dirty_ = false;
}

}  // namespace wc
