/*
 * Turns a body description and a rest pose into one skinned mesh in the figure's space. The
 * builder walks the parts and lets each shape add its vertices to a shared Geometry, whose index
 * lists per slot then become submeshes. Sweeps are tubes of rings whose weights blend between
 * bones, while ellipsoids and boxes follow a single bone. The inverted rest matrices become the
 * bind poses, so the same pose must serve for placing the parts and for binding. Coarser levels
 * repeat the whole build with smaller counts.
 */
#include "engine/render/BodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/render/Mesh.h"

namespace wc {

namespace {
constexpr float kPi = 3.14159265f;

struct Detail {
    int around, ringsPerSegment, capRings, lat, lon;
};
// Finest first. A capped sweep of two points takes 5 body rings and 4 cap rings of 13 vertices
// plus 2 poles at level 0, 119 in all, but only 2 rings of 6 plus 2 poles at level 2, 14 in all.
constexpr Detail kDetail[3] = {{12, 4, 3, 8, 12}, {8, 2, 2, 6, 9}, {5, 1, 1, 4, 6}};

using Weights = std::map<int, float>;

float smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

struct Geometry {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<BoneWeight> w;
    std::vector<std::vector<uint16_t>> slots;

    // Returns the new vertex's index. The parallel arrays grow together here, so one index fits
    // them all. A normal too short to normalize becomes straight up.
    int add(const Vec3& p, const Vec3& nn, const Vec2& t, const Color& col, const Weights& ws) {
        v.push_back(p);
        n.push_back(glm::length(nn) > 1e-8f ? glm::normalize(nn) : Vec3(0, 1, 0));
        uv.push_back(t);
        c.push_back(col);
        // The four heaviest bones, weights summing to one.
        std::vector<std::pair<float, int>> s;
        for (auto& [b, x] : ws)
            if (x > 1e-4f) s.push_back({x, b});
        std::sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.first > b.first; });
        BoneWeight bw;
        bw.weight = {0, 0, 0, 0};
        float sum = 0;
        // Dividing by the sum of the kept weights makes up for dropped ones: 0.4, 0.3, 0.15, 0.1
        // and 0.05 keep four with sum 0.95, and 0.4 becomes about 0.42.
        for (size_t k = 0; k < s.size() && k < 4; ++k) sum += s[k].first;
        for (size_t k = 0; k < s.size() && k < 4; ++k) {
            bw.index[k] = s[k].second;
            bw.weight[k] = s[k].first / sum;
        }
        if (s.empty()) bw.weight[0] = 1;
        w.push_back(bw);
        return int(v.size()) - 1;
    }
    // Clockwise seen from outside, whichever way the caller walked.
    void tri(int slot, int a, int b, int c2) {
        // Slot numbers passed over get empty lists, so a slot's number stays its submesh index.
        if (size_t(slot) >= slots.size()) slots.resize(size_t(slot) + 1);
        // The summed vertex normals stand for outside, so the normals must be right before a
        // triangle is added. A zero-area triangle gives 0 and keeps its order.
        Vec3 f = glm::cross(v[size_t(b)] - v[size_t(a)], v[size_t(c2)] - v[size_t(a)]);
        if (glm::dot(f, n[size_t(a)] + n[size_t(b)] + n[size_t(c2)]) < 0) std::swap(b, c2);
        auto& s = slots[size_t(slot)];
        s.push_back(uint16_t(a));
        s.push_back(uint16_t(b));
        s.push_back(uint16_t(c2));
    }
    // The corners must follow the outline, since the split runs from a to c2.
    void quad(int slot, int a, int b, int c2, int d) {
        tri(slot, a, b, c2);
        tri(slot, a, c2, d);
    }
};

struct Ring {
    Vec3 centre, side, front;  // front = side x tangent
    Vec3 tangent;
    Vec2 radius;
    Color color;
    Weights weights;
    float v;
    bool joinPrevious;
};

// Each ring gets around + 1 vertices: the last repeats the first one's place with u = 1, so the
// texture does not run backwards across the seam. A ring with joinPrevious false adds vertices but
// no faces to the ring before it.
void emitRings(Geometry& g, int slot, const std::vector<Ring>& rings, int around) {
    int prevStart = -1;
    for (const Ring& r : rings) {
        int start = int(g.v.size());
        for (int a = 0; a <= around; ++a) {
            float ang = 2 * kPi * float(a) / float(around);
            float cs = std::cos(ang), sn = std::sin(ang);
            Vec3 p = r.centre + r.side * (r.radius.x * cs) + r.front * (r.radius.y * sn);
            // An ellipse's normal divides by the radii where its position multiplies. With radii 2
            // and 1 at 45 degrees the point is (1.41, 0.71) but the normal runs along (0.35,
            // 0.71).
            Vec3 nn = r.side * (cs / std::max(r.radius.x, 1e-4f)) + r.front * (sn / std::max(r.radius.y, 1e-4f));
            nn = glm::normalize(nn);
            // Cap rings lean along the tangent (their tangent carries the lean).
            nn = glm::normalize(nn + r.tangent);
            g.add(p, nn, {float(a) / float(around), r.v}, r.color, r.weights);
        }
        if (r.joinPrevious && prevStart >= 0)
            for (int a = 0; a < around; ++a) g.quad(slot, prevStart + a, prevStart + a + 1, start + a + 1, start + a);
        prevStart = start;
    }
}

// The chain needs at least two points, as segments run between neighbours and the far cap takes
// its direction from segment n - 2.
void addSweep(Geometry& g, const BodyDescription& d, const BodyDescription::Part& part, const std::vector<Mat4>& rest,
              const Detail& det) {
    size_t n = part.points.size();
    std::vector<Vec3> P(n);
    std::vector<int> B(n);
    for (size_t i = 0; i < n; ++i) {
        B[i] = d.boneIndex(part.points[i].bone);
        P[i] = Vec3(rest[size_t(B[i])] * Vec4(part.points[i].offset, 1.f));
    }
    Vec3 overall = P[n - 1] - P[0];
    if (glm::length(overall) < 1e-5f) overall = Vec3(0, 1, 0);
    overall = glm::normalize(overall);
    // One reference for the whole chain keeps the rings from twisting against each other. A chain
    // running mostly along x takes y instead, as x would leave almost nothing once its part along
    // the tangent is removed.
    Vec3 ref = std::abs(overall.x) > 0.85f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    auto frame = [&](const Vec3& t, Vec3& side, Vec3& front) {
        side = ref - t * glm::dot(ref, t);
        // A single segment may still run along the reference; the cross product with z then gives
        // a usable side.
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::normalize(glm::cross(t, Vec3(0, 0, 1)));
        front = glm::cross(side, t);
    };
    int parentBone = -1;
    if (part.blendParent && !d.bones[size_t(B[0])].parent.empty()) parentBone = d.boneIndex(d.bones[size_t(B[0])].parent);
    // A segment belongs to the bone of its first point and shares at most half with a neighbour,
    // so both sides of a joint meet at equal halves. With blend 0.3, t = 0.85 is midway through
    // the blend and gives the next bone 0.25 and its own 0.75.
    auto weightsAt = [&](size_t seg, float t) {
        Weights w;
        int own = B[seg], next = B[seg + 1];
        int prev = seg > 0 ? B[seg - 1] : parentBone;
        float b = std::max(part.blend, 1e-3f);
        float toNext = next != own && part.blend > 0 ? 0.5f * smooth((t - (1 - b)) / b) : 0.f;
        float toPrev = prev >= 0 && prev != own && part.blend > 0 ? 0.5f * smooth((b - t) / b) : 0.f;
        // Weights are added, not assigned, because the previous and next bone can be the same one,
        // as in a chain A, B, A.
        w[own] += 1 - toNext - toPrev;
        if (toNext > 0) w[next] += toNext;
        if (toPrev > 0) w[prev] += toPrev;
        return w;
    };
    // Length along the chain, for the v coordinate.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(P[i] - P[i - 1]);
    float total = std::max(along[n - 1], 1e-4f);

    std::vector<Ring> rings;
    auto tangentAt = [&](size_t seg, float t) {
        Vec3 s = P[seg + 1] - P[seg];
        Vec3 dir = glm::length(s) > 1e-6f ? glm::normalize(s) : overall;
        // The ring at an inner joint faces halfway between both segments, so a right-angle bend
        // gets a ring at 45 degrees. The exact comparison works because t is 0 / ringsPerSegment
        // there.
        if (t == 0 && seg > 0) {
            Vec3 p = P[seg] - P[seg - 1];
            if (glm::length(p) > 1e-6f) dir = glm::normalize(dir + glm::normalize(p));
        }
        return dir;
    };
    Vec2 capRadius{0};
    for (size_t seg = 0; seg + 1 < n; ++seg) {
        const auto& a = part.points[seg];
        const auto& b = part.points[seg + 1];
        // A segment leaves its end ring to the next one's start; only the last adds its own. Three
        // points at 4 rings per segment give 4 + 5 = 9.
        int count = det.ringsPerSegment + (seg + 2 == n ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            float t = float(k) / float(det.ringsPerSegment);
            Ring r;
            r.tangent = tangentAt(seg, t);
            frame(r.tangent, r.side, r.front);
            r.centre = glm::mix(P[seg], P[seg + 1], t);
            r.radius = glm::mix(a.radius, b.radius, t);
            r.color = a.color;
            r.weights = weightsAt(seg, t);
            r.v = (along[seg] + t * (along[seg + 1] - along[seg])) / total;
            r.joinPrevious = true;
            // A colour change starts a new band at the joint: the ring is doubled.
            if (k == 0 && seg > 0 && !(part.points[seg - 1].color == a.color)) {
                // The copy keeps joinPrevious and closes the old band in its colour; the new band
                // starts unjoined at the same place.
                Ring end = r;
                end.color = part.points[seg - 1].color;
                rings.push_back(end);
                r.joinPrevious = false;
            }
            rings.push_back(r);
        }
    }
    // The rings' tangents were only to frame them: normals lean by the cap code below.
    std::vector<Ring> body = rings;
    // emitRings adds the tangent to each normal, so it must be zero here for the tube's normals to
    // stay square to its axis.
    for (Ring& r : body) r.tangent = Vec3(0);
    if (part.caps) {
        // Cap rings follow a quarter circle outwards. With capRings 3 they stand at 30 and 60
        // degrees: 0.5 and 0.87 of the length out, at 0.87 and 0.5 of the radius. Neither end is
        // included: 0 degrees is the edge ring itself, and 90 is the pole, where the tangent has
        // no finite value.
        auto cap = [&](const Ring& edge, float sign, bool atStart) {
            std::vector<Ring> c;
            float len = (edge.radius.x + edge.radius.y) * 0.5f;
            Vec3 t = glm::normalize(tangentAt(atStart ? 0 : n - 2, atStart ? 0.f : 1.f)) * sign;
            for (int j = 1; j < det.capRings; ++j) {
                float phi = 0.5f * kPi * float(j) / float(det.capRings);
                Ring r = edge;
                r.centre = edge.centre + t * (len * std::sin(phi));
                r.radius = edge.radius * std::cos(phi);
                r.tangent = t * std::tan(phi);
                r.joinPrevious = true;
                c.push_back(r);
            }
            return c;
        };
        Ring first = body.front(), last = body.back();
        int slot = part.slot;
        // Start cap: rings from the pole side inwards so they join the body.
        std::vector<Ring> start = cap(first, -1, true);
        std::reverse(start.begin(), start.end());
        std::vector<Ring> all;
        all.insert(all.end(), start.begin(), start.end());
        all.insert(all.end(), body.begin(), body.end());
        std::vector<Ring> end = cap(last, 1, false);
        all.insert(all.end(), end.begin(), end.end());
        if (!all.empty()) all.front().joinPrevious = false;
        int firstRing = int(g.v.size());
        emitRings(g, slot, all, det.around);
        // Must be taken before the poles are added, as it counts back from the end of the
        // vertices. With capRings 1 there are no cap rings, and the poles join the body's own end
        // rings as cones.
        int lastRing = int(g.v.size()) - (det.around + 1);
        // Poles close the caps.
        float lenA = (first.radius.x + first.radius.y) * 0.5f, lenB = (last.radius.x + last.radius.y) * 0.5f;
        Vec3 ta = tangentAt(0, 0), tb = tangentAt(n - 2, 1);
        int pa = g.add(first.centre - ta * lenA, -ta, {0.5f, 0}, first.color, first.weights);
        int pb = g.add(last.centre + tb * lenB, tb, {0.5f, 1}, last.color, last.weights);
        for (int a = 0; a < det.around; ++a) {
            g.tri(slot, pa, firstRing + a, firstRing + a + 1);
            g.tri(slot, pb, lastRing + a, lastRing + a + 1);
        }
    } else {
        if (!body.empty()) body.front().joinPrevious = false;
        emitRings(g, part.slot, body, det.around);
    }
    (void)capRadius;
}

void addEllipsoid(Geometry& g, const BodyDescription::Part& part, const Mat4& place, int bone, const Detail& det) {
    Weights w{{bone, 1.f}};
    int start = int(g.v.size());
    // The size serves as radii here, floored so that dividing by it for the normal stays finite.
    Vec3 r = glm::max(part.size, Vec3(1e-4f));
    // The inverse transpose keeps normals square to the surface if the matrix scales unevenly; for
    // a pure rotation it equals the matrix.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(place)));
    for (int i = 0; i <= det.lat; ++i) {
        float th = kPi * float(i) / float(det.lat);
        for (int j = 0; j <= det.lon; ++j) {
            float ph = 2 * kPi * float(j) / float(det.lon);
            Vec3 u(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            Vec3 p = part.center + u * r;
            g.add(Vec3(place * Vec4(p, 1.f)), nm * (u / r), {float(j) / float(det.lon), 1 - float(i) / float(det.lat)},
                  part.color, w);
        }
    }
    int row = det.lon + 1;
    for (int i = 0; i < det.lat; ++i)
        for (int j = 0; j < det.lon; ++j) {
            int a = start + i * row + j;
            // At each pole one triangle of the quad has two corners in the same place and is left
            // out. Level 0 gives 8 x 12 x 2 - 24 = 168 triangles.
            if (i > 0) g.tri(part.slot, a, a + 1, a + row + 1);
            if (i + 1 < det.lat) g.tri(part.slot, a, a + row + 1, a + row);
        }
}

void addBox(Geometry& g, const BodyDescription::Part& part, const Mat4& place, int bone) {
    Weights w{{bone, 1.f}};
    // Here the size is the full edge length, unlike the ellipsoid's radii.
    Vec3 h = part.size * 0.5f;
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(place)));
    for (int axis = 0; axis < 3; ++axis)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            Vec3 nrm(0);
            nrm[axis] = float(sgn);
            Vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // Each face has four vertices of its own, 24 in all, so normals are not shared across
            // edges and the edges stay hard.
            int idx[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vec3 p = part.center + nrm * h + u * (su[k] * h[(axis + 1) % 3]) + v * (sv[k] * h[(axis + 2) % 3]);
                idx[k] = g.add(Vec3(place * Vec4(p, 1.f)), nm * nrm, {su[k] * 0.5f + 0.5f, sv[k] * 0.5f + 0.5f}, part.color, w);
            }
            g.quad(part.slot, idx[0], idx[1], idx[2], idx[3]);
        }
}
}  // namespace

// Bones are only translated, so these matrices carry no rotation. A parent must come before its
// children in the list, since its matrix is read as finished: a root at height 1 puts a child
// offset by 0.5 at 1.5.
std::vector<Mat4> BodyBuilder::restPose(const BodyDescription& d) {
    std::vector<Mat4> m(d.bones.size(), Mat4(1.f));
    for (size_t i = 0; i < d.bones.size(); ++i) {
        int p = d.bones[i].parent.empty() ? -1 : d.boneIndex(d.bones[i].parent);
        Mat4 local = glm::translate(Mat4(1.f), d.bones[i].position);
        m[i] = p >= 0 ? m[size_t(p)] * local : local;
    }
    return m;
}

std::shared_ptr<Mesh> BodyBuilder::build(const BodyDescription& d, const std::vector<Mat4>& rest, int detail) {
    // The matrices are looked up by bone index and also become the bind poses, so there must be
    // one for each bone.
    if (rest.size() != d.bones.size()) {
        Log::error("body " + d.key + ": rest pose has the wrong bone count");
        return nullptr;
    }
    const Detail& det = kDetail[std::clamp(detail, 0, 2)];
    Geometry g;
    for (const auto& part : d.parts) {
        if (part.shape == BodyDescription::Shape::Sweep) {
            addSweep(g, d, part, rest, det);
            continue;
        }
        int bone = d.boneIndex(part.bone);
        // The part's rotation applies before the bone's matrix and turns about the bone's origin,
        // so it swings the part's centre round as well.
        Mat4 place = rest[size_t(bone)] * glm::mat4_cast(quatFromEuler(part.rotation));
        if (part.shape == BodyDescription::Shape::Ellipsoid) addEllipsoid(g, part, place, bone, det);
        else addBox(g, part, place, bone);
    }
    auto m = std::make_shared<Mesh>();
    m->name = d.key + (detail ? " lod" + std::to_string(detail) : "");
    // Indices were already narrowed to 16 bits while the parts were added, so geometry over the
    // limit is dropped whole.
    if (g.v.size() > Mesh::kMaxVertices) {
        Log::error(strf("body %s: %zu vertices, more than a mesh holds", d.key.c_str(), g.v.size()));
        return nullptr;
    }
    std::vector<uint16_t> idx;
    std::vector<SubMesh> subs;
    for (auto& s : g.slots) {
        // The start is read before the slot's indices go in: slots of 36 and 12 give (0, 36) and
        // (36, 12).
        subs.push_back({int(idx.size()), int(s.size())});
        idx.insert(idx.end(), s.begin(), s.end());
    }
    m->setVertices(std::move(g.v));
    m->setNormals(std::move(g.n));
    m->setUV(std::move(g.uv));
    m->setColors(std::move(g.c));
    m->setBoneWeights(std::move(g.w));
    m->setTriangles(std::move(idx));
    if (subs.size() > 1) m->setSubMeshes(std::move(subs));
    std::vector<Mat4> bind(rest.size());
    // In the rest pose a bone's matrix times this inverse is the identity, so the mesh shows there
    // exactly as built.
    for (size_t i = 0; i < rest.size(); ++i) bind[i] = glm::inverse(rest[i]);
    m->setBindPoses(std::move(bind));
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> BodyBuilder::buildWithLods(const BodyDescription& d, const std::vector<Mat4>& rest) {
    auto m = build(d, rest, 0);
    if (!m) return nullptr;
    std::vector<Mesh::Lod> lods;
    // kDetail has two levels below the finest, so further entries are ignored. A level that fails
    // is skipped with its own entry, leaving the others paired correctly; a failed full-detail
    // mesh gives null.
    for (size_t i = 0; i < d.lods.size() && i < 2; ++i)
        if (auto l = build(d, rest, int(i) + 1)) lods.push_back({d.lods[i], l});
    m->setLods(std::move(lods));
    return m;
}

}  // namespace wc
