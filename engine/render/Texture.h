#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };
// Alpha8: one coverage byte a pixel, sampled as white with that alpha (font atlases).
enum class TextureFormat { RGBA8, Alpha8 };

// An image uploaded to the GPU on first use. Pixel rows are stored top row first (as in
// PNG files); uv (0, 0) is the bottom-left of the image.
// Also loadable as an asset: Assets::load<Texture>("Textures/Name") reads
// content/Resources/Textures/Name.png.
// A texture that knows how to remake its pixels (see setSource) drops its CPU copy once
// the GPU has it, and remakes it when a new context needs an upload or the pixels are read.
class Texture {
public:
    // Makes the image again: a texture of the same size and format whose pixels are taken.
    using Source = std::function<std::shared_ptr<Texture>()>;

    // Null and one log line when the size or the data is wrong.
    static std::shared_ptr<Texture> fromRGBA(int width, int height, const uint8_t* rgba, const std::string& name = "");
    // One byte a pixel (Alpha8).
    static std::shared_ptr<Texture> fromAlpha(int width, int height, const uint8_t* alpha, const std::string& name = "");
    // `file` is absolute or relative to content/. Null and one log line when unreadable.
    static std::shared_ptr<Texture> fromPNG(const std::string& file);
    // A colour target a camera can draw into (see Camera::setTargetTexture).
    static std::shared_ptr<Texture> renderTarget(int width, int height, const std::string& name = "");
    // One opaque white pixel: the texture of untextured draws.
    static const std::shared_ptr<Texture>& white();
    static void registerAssetLoader();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool isRenderTarget() const { return target_; }
    TextureFormat format() const { return format_; }
    // 4 bytes a pixel (RGBA8) or 1 (Alpha8); remade first if dropped. Empty for render
    // targets (their pixels live on the GPU).
    const std::vector<uint8_t>& pixels() const;
    // Replaces the whole image (same size and format); re-uploaded on the next use.
    bool setPixels(const uint8_t* data);
    // Lets the CPU copy go after each upload; `source` remakes it when needed.
    void setSource(Source source);
    // The image changed at its source: remade and re-uploaded on the next use.
    void sourceChanged();
    // Whether the CPU copy is held now (false once dropped after an upload).
    bool holdsPixels() const { return !pixels_.empty(); }
    // RGBA of one pixel, x from the left, y from the bottom; transparent black outside.
    Color pixel(int x, int y) const;

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f);
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w);

    // GL texture name in the current context, uploaded when needed; 0 without a context.
    unsigned glTexture() const;

private:
    Texture() = default;
    static std::shared_ptr<Texture> make(int width, int height, TextureFormat format, const uint8_t* data, const std::string& name);
    size_t byteCount() const { return size_t(w_) * size_t(h_) * (format_ == TextureFormat::Alpha8 ? 1 : 4); }
    void remake() const;
    void upload() const;
    void applyParameters() const;
    bool wantsMipmaps() const;

    std::string name_;
    int w_ = 0, h_ = 0;
    bool target_ = false;
    TextureFormat format_ = TextureFormat::RGBA8;
    mutable std::vector<uint8_t> pixels_;
    Source source_;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    mutable unsigned id_ = 0;
    mutable int generation_ = 0;
    mutable bool dirty_ = true;        // pixels to send
    mutable bool paramsDirty_ = true;  // filter or wrap to set
    mutable bool mipmapped_ = false;   // the GPU image has mipmaps
};

}  // namespace wc
