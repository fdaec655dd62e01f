#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image, kept on the CPU and uploaded to the GPU on first use. Pixel rows are
// stored top row first (as in PNG files); uv (0, 0) is the bottom-left of the image.
// Also loadable as an asset: Assets::load<Texture>("Textures/Name") reads
// content/Resources/Textures/Name.png.
class Texture {
public:
    // Null and one log line when the size or the data is wrong.
    static std::shared_ptr<Texture> fromRGBA(int width, int height, const uint8_t* rgba, const std::string& name = "");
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
    // Empty for render targets (their pixels live on the GPU).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces the whole image (same size); re-uploaded on the next use.
    bool setPixels(const uint8_t* rgba);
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
    void upload() const;

    std::string name_;
    int w_ = 0, h_ = 0;
    bool target_ = false;
    std::vector<uint8_t> pixels_;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    mutable unsigned id_ = 0;
    mutable int generation_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace wc
