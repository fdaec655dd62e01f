/*
 * Paints shapes on the processor into an array of float RGBA pixels and turns that into a texture.
 * fill() and paint() walk the current frame's pixels and both end in blend(), which works on
 * straight, not premultiplied, alpha. Row 0 of the array is the top of the picture, although shape
 * coordinates have y up. The noise functions touch no pixels and can feed a colour function.
 */
#include "engine/render/ShapeCanvas.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace wc {

ShapeCanvas::ShapeCanvas(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), fw_(w_), px_(size_t(w_) * size_t(h_), Vec4(0)) {}

void ShapeCanvas::setFrame(int i, int count) {
    count = std::max(count, 1);
    // Whole division: 100 pixels in 3 frames gives 33 each, and the last column belongs to no
    // frame.
    fw_ = w_ / count;
    fx_ = std::clamp(i, 0, count - 1) * fw_;
}

float ShapeCanvas::box(Vec2 p, Vec2 c, Vec2 half, float round) {
    // `half` includes the rounding: with half 0.3 and round 0.1, a point 0.35 along x from the
    // centre has q.x 0.15 and distance 0.05.
    Vec2 q = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - round;
}

float ShapeCanvas::segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.f, 1.f);
    return glm::length(pa - ba * h) - halfWidth;
}

float ShapeCanvas::polygon(Vec2 p, const std::vector<Vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Each edge crossing the point's height on one side of it flips the sign, so an odd count
        // means inside, whichever way the points wind. Pairing >= with < keeps a corner at exactly
        // that height from counting twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void ShapeCanvas::inBands(const std::function<void(int, int)>& rows) const {
    // A generated ground texture is tens of milliseconds on one thread, and the level's
    // first frame may be waiting for it. Every pixel is its own, so the bands never meet.
    constexpr int kBands = 2;
    constexpr int kMinPixelsPerBand = 64 * 64;
    int bands = std::clamp(fw_ * h_ / kMinPixelsPerBand, 1, kBands);
    if (bands == 1) {
        rows(0, h_);
        return;
    }
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) {
        // The bands meet without gaps: 65 rows in 2 bands give 0 to 32 and 32 to 65. `rows` is
        // held by reference, which is valid because the threads are joined before returning.
        auto band = [&rows, b, bands, h = h_] { rows(h * b / bands, h * (b + 1) / bands); };
        try {
            helpers.emplace_back(band);
        } catch (const std::system_error&) {
            band();  // no thread to be had: this one paints it
        }
    }
    rows(0, h_ / bands);
    for (std::thread& t : helpers) t.join();
}

// Covers the whole sheet, not only the current frame, and replaces alpha instead of blending.
void ShapeCanvas::clear(const Color& c) { std::fill(px_.begin(), px_.end(), c.vec()); }

void ShapeCanvas::blend(int x, int y, const Color& c, float a, Mode m) {
    Vec4& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    if (m == Mode::Cut) {
        d.a *= 1 - a;
        return;
    }
    float sa = c.a * a;
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    Vec3 rgb = (Vec3(c.r, c.g, c.b) * sa + Vec3(d) * d.a * (1 - sa)) / oa;
    d = Vec4(rgb, oa);
}

std::shared_ptr<Texture> ShapeCanvas::texture(const std::string& name) const {
    std::vector<uint8_t> rgba(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i)
        for (int k = 0; k < 4; ++k) rgba[i * 4 + size_t(k)] = uint8_t(std::clamp(px_[i][k], 0.f, 1.f) * 255.f + 0.5f);
    return Texture::fromRGBA(w_, h_, rgba.data(), name);
}

namespace {
float hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}
}  // namespace

float ShapeCanvas::noise(Vec2 p, int period, uint32_t seed) {
    period = std::max(period, 1);
    Vec2 q = p * float(period);
    // floor, not a plain cast, so negative positions round down too; with period 4, cell -1 then
    // wraps to 3.
    int x0 = int(std::floor(q.x)), y0 = int(std::floor(q.y));
    float fx = q.x - float(x0), fy = q.y - float(y0);
    // The lattice corners wrapped once (divisions are most of a sample's cost).
    int x = ((x0 % period) + period) % period, y = ((y0 % period) + period) % period;
    int x1 = x + 1 == period ? 0 : x + 1, y1 = y + 1 == period ? 0 : y + 1;
    float h00 = hash(x, y, seed), h10 = hash(x1, y, seed), h01 = hash(x, y1, seed), h11 = hash(x1, y1, seed);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = h00 + (h10 - h00) * sx;
    float b = h01 + (h11 - h01) * sx;
    return a + (b - a) * sy;
}

float ShapeCanvas::fbm(Vec2 p, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(p, period << i, seed + uint32_t(i) * 31u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that keeps the result within 0
    // to 1.
    return sum / norm;
}

}  // namespace wc
