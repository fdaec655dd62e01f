/*
 * Draws textures in code from noise and signed distance shapes. generate() finds the key in
 * table() and runs the function stored there, which paints its own ShapeCanvas and turns it into a
 * texture under that key. Repeating surfaces finish in tiled(), particle frames are drawn through
 * sheet(). names() reads the same table, so a new entry shows up in both, while sheetFrames() goes
 * by the key's prefix alone.
 */
#include "engine/render/TextureGenerator.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/render/ShapeCanvas.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
constexpr float kTau = 6.2831853f;
using S = ShapeCanvas;

// The clamp lets callers pass t outside 0 to 1 to get flat areas: in ground(), n * 1.4 - 0.2 gives
// the pure first colour below n = 0.143.
Color mixc(const Color& a, const Color& b, float t) { return Color::fromVec(glm::mix(a.vec(), b.vec(), std::clamp(t, 0.f, 1.f))); }

std::shared_ptr<Texture> tiled(S& c, const std::string& key) {
    auto t = c.texture(key);
    if (t) t->setWrap(TextureWrap::Repeat);
    return t;
}

std::shared_ptr<Texture> ground(const std::string& key) {
    S c(256, 256);
    c.paint([](Vec2 p) {
        float n = S::fbm(p, 4, 5, 11), speck = S::noise(p, 64, 5);
        Color g = mixc({0.36f, 0.58f, 0.25f, 1}, {0.5f, 0.68f, 0.3f, 1}, n * 1.4f - 0.2f);
        // Earth shows where the coarse noise passes 0.62 and is full at 0.87. A speck adds 0.3, so
        // it only shows where that noise is already above 0.545: at 0.5 the sum is -0.18 and
        // clamps to grass.
        return mixc(g, {0.45f, 0.38f, 0.25f, 1}, (S::fbm(p, 2, 3, 77) - 0.62f) * 4 + (speck > 0.85f ? 0.3f : 0));
    });
    return tiled(c, key);
}

// Near-white ground detail for tinting by the material's colour: broad soft patches,
// small clumps and a few darker specks, so grass and sand share it.
std::shared_ptr<Texture> turf(const std::string& key) {
    S c(256, 256);
    c.paint([](Vec2 p) {
        float patches = S::fbm(p, 2, 4, 41), clumps = S::fbm(p, 8, 3, 17), speck = S::noise(p, 96, 7);
        float v = 0.8f + 0.14f * patches + 0.08f * (clumps - 0.5f) - (speck > 0.88f ? 0.1f : 0.f);
        return Color{v, v, v * 0.97f, 1};
    });
    return tiled(c, key);
}

std::shared_ptr<Texture> rock(const std::string& key) {
    S c(256, 256);
    c.paint([](Vec2 p) {
        float n = S::fbm(p, 4, 5, 21);
        // The ridge peaks at 1 where the noise crosses 0.5, and the eighth power narrows it to
        // thin dark cracks: noise 0.5 darkens by 0.25, noise 0.4 (ridge 0.8) by only about 0.04.
        float ridge = 1 - std::abs(S::fbm(p, 3, 3, 9) * 2 - 1);
        float v = 0.42f + 0.3f * n - 0.25f * std::pow(ridge, 8.f);
        return Color{v, v * 0.98f, v * 0.95f, 1};
    });
    return tiled(c, key);
}

std::shared_ptr<Texture> bark(const std::string& key) {
    S c(128, 256);
    c.paint([](Vec2 p) {
        float n = S::fbm(p, 4, 4, 31);
        // Ten whole waves across x make the sine match at the left and right edges; a fractional
        // count would leave a seam when the texture repeats. The noise bends the streaks by
        // shifting their phase.
        float streak = 0.5f + 0.5f * std::sin((p.x * 10 + n * 2.5f) * kTau);
        float v = 0.55f + 0.45f * streak * (0.6f + 0.4f * S::noise(p, 16, 3));
        return Color{0.36f * v, 0.25f * v, 0.16f * v, 1};
    });
    return tiled(c, key);
}

// One leaf: pointed ellipse along `dir` from `base`, `len` long.
float leaf(Vec2 p, Vec2 base, float angle, float len) {
    Vec2 d(std::cos(angle), std::sin(angle));
    Vec2 q = p - base;
    // u runs from 0 at the base to 1 at the tip and v is the sideways offset, both in units of
    // len, so len must not be 0.
    float u = glm::dot(q, d) / len, v = (d.x * q.y - d.y * q.x) / len;
    // The half width is zero at both ends and 0.28 of the length in the middle, so a leaf 0.3 long
    // is 0.168 wide there. The result is negative inside the leaf.
    float half = 0.28f * std::sin(std::clamp(u, 0.f, 1.f) * 3.14159f);
    return (std::abs(v) - half) * len * (u < 0 || u > 1 ? 10.f : 1.f);
}

std::shared_ptr<Texture> leaves(const std::string& key) {
    S c(128, 128);
    for (int i = 0; i < 14; ++i) {
        // Steps of 2.4 radians, close to the golden angle, keep successive leaves from lining up.
        // The radius repeats every 3 leaves and the colour every 5, so no pair of the two recurs
        // within the 14.
        float a = float(i) * 2.4f, r = 0.12f + 0.22f * float(i % 3) / 2.f;
        Vec2 base(0.5f + r * std::cos(a) * 0.6f, 0.5f + r * std::sin(a) * 0.6f);
        Color col = mixc({0.2f, 0.45f, 0.15f, 1}, {0.45f, 0.65f, 0.2f, 1}, float(i % 5) / 4.f);
        c.fill([&](Vec2 p) { return leaf(p, base, a, 0.3f); }, col);
    }
    return c.texture(key);
}

std::shared_ptr<Texture> grassCard(const std::string& key) {
    S c(128, 128);
    for (int i = 0; i < 11; ++i) {
        // Remainders stand in for random numbers, so each run draws the same card. Blade 2 gets 14
        // % 5 = 4, a lean of 0.1, and 6 % 4 = 2, a height of about 0.82.
        float x = 0.06f + 0.088f * float(i), lean = (float((i * 7) % 5) - 2) * 0.05f, h = 0.55f + 0.4f * float((i * 3) % 4) / 3.f;
        std::vector<Vec2> blade = {{x - 0.035f, 0}, {x + 0.035f, 0}, {x + lean, h}};
        Color col = mixc({0.25f, 0.5f, 0.18f, 1}, {0.5f, 0.72f, 0.28f, 1}, float(i % 4) / 3.f);
        c.fill([&](Vec2 p) { return S::polygon(p, blade); }, col);
    }
    return c.texture(key);
}

std::shared_ptr<Texture> noiseTex(const std::string& key) {
    S c(128, 128);
    c.paint([](Vec2 p) {
        float v = S::fbm(p, 4, 5, 3);
        return Color{v, v, v, 1};
    });
    return tiled(c, key);
}

std::shared_ptr<Texture> gradient(const std::string& key) {
    S c(4, 128);
    c.paint([](Vec2 p) { return Color{p.y, p.y, p.y, 1}; });
    return c.texture(key);
}

// Particle sheets: four 64x64 frames side by side, light colours for tinting.
using Frame = std::function<void(S&, int)>;
std::shared_ptr<Texture> sheet(const std::string& key, const Frame& draw) {
    S c(256, 64);
    // The 4 here, the 256 by 64 canvas and the result of sheetFrames() must change together.
    for (int i = 0; i < 4; ++i) {
        c.setFrame(i, 4);
        draw(c, i);
    }
    return c.texture(key);
}

void softBlob(S& c, Vec2 centre, float r, Color col, uint32_t seed) {
    c.paint([&](Vec2 p) {
        float d = glm::length(p - centre) / r;
        float n = S::fbm(p, 4, 3, seed);
        float a = std::clamp(1 - d, 0.f, 1.f);
        Color out = col;
        // Squaring the fall-off softens the rim: halfway out only a quarter of the alpha is left,
        // before the noise scales it by 0.55 to 1.
        out.a = col.a * a * a * (0.55f + 0.45f * n);
        return out;
    });
}

void star(S& c, int rays, float inner, float outer, float twist, Color col) {
    std::vector<Vec2> pts;
    for (int k = 0; k < rays * 2; ++k) {
        float a = twist + float(k) * kTau / float(rays * 2);
        float r = k % 2 ? inner : outer;
        pts.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    c.fill([&](Vec2 p) { return S::polygon(p, pts); }, col);
}

// Rounded interface shapes for sliced images: white, a third of the side is the corner.
std::shared_ptr<Texture> uiShape(const std::string& key, float round, float lip) {
    S c(96, 96);
    // The grey box goes first and the white one covers all but its lowest strip. With a lip of
    // 0.06 white spans y 0.08 to 0.98, leaving grey from 0.02 to 0.08.
    if (lip > 0) c.fill([&](Vec2 p) { return S::box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, round); }, {0.72f, 0.72f, 0.72f, 1});
    c.fill([&](Vec2 p) { return S::box(p, {0.5f, 0.5f + lip * 0.5f}, {0.48f, 0.48f - lip * 0.5f}, round); }, Color::white());
    return c.texture(key);
}

const std::map<std::string, std::function<std::shared_ptr<Texture>(const std::string&)>>& table() {
    // Built on the first call and kept for the program's life, so references to it stay valid.
    static const std::map<std::string, std::function<std::shared_ptr<Texture>(const std::string&)>> t = {
        {"Generated/Ground", ground},
        {"Generated/Turf", turf},
        {"Generated/Rock", rock},
        {"Generated/Bark", bark},
        {"Generated/Leaves", leaves},
        {"Generated/GrassCard", grassCard},
        {"Generated/Noise", noiseTex},
        {"Generated/Gradient", gradient},
        {"Generated/UI/Panel", [](const std::string& k) { return uiShape(k, 0.3f, 0); }},
        {"Generated/UI/Button", [](const std::string& k) { return uiShape(k, 0.3f, 0.06f); }},
        {"Generated/UI/Pill", [](const std::string& k) { return uiShape(k, 0.48f, 0); }},
        {"Generated/UI/Circle", [](const std::string& k) { return uiShape(k, 0.48f, 0); }},
        {"Generated/Particles/Dust",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) { softBlob(c, {0.5f, 0.5f}, 0.45f, {0.85f, 0.78f, 0.65f, 1}, 40 + uint32_t(i)); });
         }},
        {"Generated/Particles/Smoke",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) {
                 for (int j = 0; j < 3; ++j) {
                     // i * 3 + j numbers the twelve puffs of the sheet, giving each its own angle
                     // and seed. A puff reaches 0.14 + 0.34 = 0.48 from the centre, which keeps it
                     // inside its frame.
                     float a = float(i * 3 + j) * 2.1f;
                     softBlob(c, {0.5f + 0.14f * std::cos(a), 0.5f + 0.14f * std::sin(a)}, 0.34f, {0.95f, 0.95f, 0.95f, 0.8f},
                              60 + uint32_t(i * 3 + j));
                 }
             });
         }},
        {"Generated/Particles/Leaves",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) {
                 float a = 0.6f + float(i) * 1.3f;
                 // The base lies half the leaf's length (0.38 of 0.76) behind the centre, so the
                 // leaf's middle stays at the frame's centre whatever its angle.
                 Vec2 base(0.5f - 0.38f * std::cos(a), 0.5f - 0.38f * std::sin(a));
                 Color col = mixc({0.35f, 0.6f, 0.2f, 1}, {0.85f, 0.7f, 0.2f, 1}, float(i) / 3.f);
                 c.fill([&](Vec2 p) { return leaf(p, base, a, 0.76f); }, col);
                 c.fill([&](Vec2 p) { return S::segment(p, base, base + Vec2(std::cos(a), std::sin(a)) * 0.6f, 0.012f); },
                        {0.25f, 0.35f, 0.12f, 1});
             });
         }},
        {"Generated/Particles/Sparks",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) {
                 softBlob(c, {0.5f, 0.5f}, 0.3f, {1, 0.9f, 0.6f, 0.7f}, 80);
                 // The rays shrink from 0.48 to 0.30 over the frames while the star turns; the
                 // glow behind keeps one seed and does not change.
                 star(c, 4, 0.04f, 0.48f - 0.06f * float(i), float(i) * 0.3f, {1, 1, 0.85f, 1});
             });
         }},
        {"Generated/Particles/Explosion",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) {
                 float t = float(i) / 3.f;
                 Color outer = mixc({1, 0.55f, 0.1f, 1}, {0.3f, 0.28f, 0.27f, 0.9f}, t);
                 Color inner = mixc({1, 0.95f, 0.7f, 1}, {0.5f, 0.4f, 0.35f, 0.8f}, t);
                 // The outer blob grows to 0.47, just short of the frame's edge, while both
                 // colours fade from fire to smoke. The core is drawn second so that it lies on
                 // top.
                 softBlob(c, {0.5f, 0.5f}, 0.3f + 0.17f * t, outer, 90 + uint32_t(i));
                 softBlob(c, {0.5f, 0.5f}, 0.22f + 0.05f * t, inner, 95 + uint32_t(i));
             });
         }},
        {"Generated/Particles/Sting",
         [](const std::string& k) {
             return sheet(k, [](S& c, int i) {
                 star(c, 6 + i, 0.1f, 0.47f, float(i) * 0.4f, {1, 0.85f, 0.2f, 1});
                 // Drawn after the larger star, with the same ray count but turned 0.3 radians
                 // further.
                 star(c, 6 + i, 0.05f, 0.25f, float(i) * 0.4f + 0.3f, {1, 0.35f, 0.15f, 1});
             });
         }},
    };
    return t;
}
}  // namespace

std::shared_ptr<Texture> TextureGenerator::generate(const std::string& key) {
    auto it = table().find(key);
    return it == table().end() ? nullptr : it->second(key);
}

const std::vector<std::string>& TextureGenerator::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        // Map order makes the list alphabetical.
        for (auto& [k, f] : table()) v.push_back(k);
        return v;
    }();
    return n;
}

// rfind() from position 0 can match only at the start, so this is a prefix test; a key under the
// prefix gives 4 even if the table lacks it.
int TextureGenerator::sheetFrames(const std::string& key) { return key.rfind("Generated/Particles/", 0) == 0 ? 4 : 1; }

}  // namespace wc
