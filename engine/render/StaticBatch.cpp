#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace wc {

namespace {
bool sameMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

std::vector<const Material*> materialsOf(const Renderer& r) {
    std::vector<const Material*> m;
    for (const auto& ref : r.sharedMaterialRefs) m.push_back(ref.get());
    return m;
}

// A mesh at detail level `level` (0: itself); its lightest when it has fewer.
const Mesh& atLevel(const Mesh& m, size_t level) {
    if (level == 0 || m.lods().empty()) return m;
    const Mesh::Lod& l = m.lods()[std::min(level, m.lods().size()) - 1];
    return l.mesh ? *l.mesh : m;
}

// The shared mesh `src` is (a source's own mesh or one of its levels), from the source's
// mesh filter; null when none holds it.
std::shared_ptr<const Mesh> ownerOfMesh(MeshRenderer* r, const Mesh& src) {
    auto* f = r ? r->gameObject()->getComponent<MeshFilter>() : nullptr;
    std::shared_ptr<const Mesh> own = f ? f->mesh.shared() : nullptr;
    if (!own || own.get() == &src) return own;
    for (const Mesh::Lod& l : own->lods())
        if (l.mesh.get() == &src) return l.mesh;
    return nullptr;
}

// Vertices and triangles of one merged draw, in the batch's space.
struct Merge {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<uint16_t> t;

    // The range's triangles, or only those starting at the indices `only` lists (with only
    // the vertices they use).
    void add(const Mesh& m, SubMesh range, const Mat4& local, const std::vector<int>* only = nullptr) {
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(local)));
        const auto& mv = m.vertices();
        auto vertex = [&](size_t i) {
            v.push_back(Vec3(local * Vec4(mv[i], 1)));
            Vec3 nn = i < m.normals().size() ? nm * m.normals()[i] : Vec3(0, 1, 0);
            float len = glm::length(nn);
            n.push_back(len > 0 ? nn / len : Vec3(0, 1, 0));
            uv.push_back(i < m.uv().size() ? m.uv()[i] : Vec2(0));
            c.push_back(i < m.colors().size() ? m.colors()[i] : Color::white());
        };
        // A mirroring matrix turns faces over: keep them facing out.
        bool flip = glm::determinant(glm::mat3(local)) < 0;
        const auto& tri = m.triangles();
        auto triangle = [&](uint16_t a, uint16_t b, uint16_t d) {
            if (flip) std::swap(b, d);
            t.insert(t.end(), {a, b, d});
        };
        int end = std::min(range.start + range.count, int(tri.size()));
        if (!only) {
            size_t base = v.size();
            for (size_t i = 0; i < mv.size(); ++i) vertex(i);
            for (int i = range.start; i + 2 < end; i += 3)
                triangle(uint16_t(base + tri[size_t(i)]), uint16_t(base + tri[size_t(i) + 1]), uint16_t(base + tri[size_t(i) + 2]));
            return;
        }
        std::vector<int> at(mv.size(), -1);
        auto index = [&](uint16_t i) {
            if (at[i] < 0) {
                at[i] = int(v.size());
                vertex(i);
            }
            return uint16_t(at[i]);
        };
        for (int i : *only)
            if (i >= range.start && i + 2 < end) {
                uint16_t a = index(tri[size_t(i)]), b = index(tri[size_t(i) + 1]), d = index(tri[size_t(i) + 2]);
                triangle(a, b, d);
            }
    }
    // Room for `vertices` and `indices` more, so the lists hold no spare room.
    void reserve(size_t vertices, size_t indices) {
        v.reserve(v.size() + vertices);
        n.reserve(n.size() + vertices);
        uv.reserve(uv.size() + vertices);
        c.reserve(c.size() + vertices);
        t.reserve(t.size() + indices);
    }
    std::shared_ptr<Mesh> finish() {
        auto m = std::make_shared<Mesh>();
        m->name = "StaticBatch";
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setColors(std::move(c));
        m->setTriangles(std::move(t));
        m->recalculateBounds();
        *this = Merge{};
        return m;
    }
};

// Triangles of sub-mesh `slot` (those its range holds whole).
int slotTriangles(const Mesh& m, int slot) {
    SubMesh range = m.subMesh(slot);
    return std::max(0, std::min(range.start + range.count, int(m.triangles().size())) - range.start) / 3;
}

// Each triangle of sub-mesh `slot`: its first index and its centre through `local`.
template <class Fn> void forEachTriangle(const Mesh& m, int slot, const Mat4& local, Fn fn) {
    SubMesh range = m.subMesh(slot);
    const auto& tri = m.triangles();
    const auto& mv = m.vertices();
    int end = std::min(range.start + range.count, int(tri.size()));
    for (int i = range.start; i + 2 < end; i += 3)
        fn(i, Vec3(local * Vec4((mv[tri[size_t(i)]] + mv[tri[size_t(i) + 1]] + mv[tri[size_t(i) + 2]]) / 3.f, 1)));
}

// What a cell is split from: one triangle of an item, or a whole item (a small one with
// lighter levels, so each level of the cell holds the same sources).
struct CellUnit {
    Vec3 centre;
    float vertices;
    size_t item;
    int triangle;  // first index; -1 for the whole item
};

// The cuts made between cells, to place the triangles of a big item's lighter levels in
// the cells its full detail went to.
struct CellCuts {
    struct Node {
        int axis = -1;  // -1: a leaf
        float at = 0;
        int below = -1, above = -1;  // nodes
        size_t cell = 0;
    };
    std::vector<Node> nodes;
    size_t cellOf(const Vec3& p) const {
        int i = 0;
        while (nodes[size_t(i)].axis >= 0) i = p[nodes[size_t(i)].axis] < nodes[size_t(i)].at ? nodes[size_t(i)].below : nodes[size_t(i)].above;
        return nodes[size_t(i)].cell;
    }
};

// Cuts the units in two at the median of their centres along the widest side, again and
// again, until each part weighs at most `budget` vertices. Returns the part's node.
int splitCells(std::vector<CellUnit>& units, size_t from, size_t to, float budget, std::vector<std::pair<size_t, size_t>>& cells,
               CellCuts& cuts) {
    int node = int(cuts.nodes.size());
    cuts.nodes.emplace_back();
    float weight = 0;
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = from; i < to; ++i) {
        weight += units[i].vertices;
        lo = glm::min(lo, units[i].centre);
        hi = glm::max(hi, units[i].centre);
    }
    if (weight <= budget || to - from < 2) {
        cuts.nodes[size_t(node)].cell = cells.size();
        cells.push_back({from, to});
        return node;
    }
    Vec3 size = hi - lo;
    int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    size_t mid = from + (to - from) / 2;
    // Ties go by their place in the lists, so the cut is the same on every run.
    std::nth_element(units.begin() + ptrdiff_t(from), units.begin() + ptrdiff_t(mid), units.begin() + ptrdiff_t(to),
                     [axis](const CellUnit& a, const CellUnit& b) {
                         if (a.centre[axis] != b.centre[axis]) return a.centre[axis] < b.centre[axis];
                         return std::tie(a.item, a.triangle) < std::tie(b.item, b.triangle);
                     });
    float at = units[mid].centre[axis];
    int below = splitCells(units, from, mid, budget, cells, cuts);
    int above = splitCells(units, mid, to, budget, cells, cuts);
    cuts.nodes[size_t(node)].axis = axis;
    cuts.nodes[size_t(node)].at = at;
    cuts.nodes[size_t(node)].below = below;
    cuts.nodes[size_t(node)].above = above;
    return node;
}
}  // namespace

// Whether a worker may read these meshes while the frame goes on: each held by its
// owner, none letting its lists go.
bool StaticBatch::mergeableAhead(const PartInput& in) {
    for (const auto& item : in.items) {
        if (item.owners.empty() || !item.owners[0]) return false;
        for (size_t level = 0; level <= in.levels; ++level)
            if (!atLevel(*item.mesh, level).holdsGeometry()) return false;
    }
    return true;
}

int StaticBatch::batchCount() const {
    const_cast<StaticBatch*>(this)->finishAhead();
    int n = 0;
    for (auto& [k, g] : groups_)
        for (auto& p : g.parts) n += bool(p);
    return n;
}

int StaticBatch::sourceCount() const {
    return int(std::count_if(sources_.begin(), sources_.end(), [](const Source& s) { return s.live; }));
}

Mat4 StaticBatch::toLocal(const MeshRenderer& r) const {
    return transform()->worldToLocalMatrix() * r.transform()->localToWorldMatrix();
}

bool StaticBatch::wanted(const MeshRenderer& r) const {
    if (!r.isActiveAndEnabled() || r.inStaticBatch() || r.hasPropertyBlock() || r.sharedMaterialRefs.empty()) return false;
    const Mesh* m = r.drawMesh();
    if (!m || m->indexCount() == 0 || !m->boneWeights().empty()) return false;
    for (const GameObject* g = r.gameObject(); g; g = g->parent()) {
        for (const auto& c : g->components())
            if (c.get() != g->transform() && std::find(stillTypes.begin(), stillTypes.end(), c->typeName()) == stillTypes.end()) return false;
        if (g == gameObject()) break;
    }
    return true;
}

void StaticBatch::onStart() {
    std::vector<MeshRenderer*> found;
    gameObject()->getComponentsInChildren(found);
    float size = std::max(chunkSize, 1.f);
    for (MeshRenderer* r : found) {
        if (!wanted(*r)) continue;
        Source s;
        s.renderer = r;
        s.local = toLocal(*r);
        s.transformVersion = r->transform()->version();
        s.mesh = r->drawMesh();
        s.meshVersion = s.mesh->version();
        s.materials = materialsOf(*r);
        Vec3 centre = Vec3(transform()->worldToLocalMatrix() * Vec4(r->bounds().center, 1));
        // Chunks centred on this object, so scenery around it shares one.
        int cx = int(std::floor(centre.x / size + 0.5f)), cz = int(std::floor(centre.z / size + 0.5f));
        size_t index = sources_.size();
        std::vector<GroupKey> keys;
        for (size_t slot = 0; slot < s.materials.size(); ++slot) {
            if (!s.materials[slot]) continue;
            GroupKey key{cx, cz, r->gameObject()->layer(), s.materials[slot], r->castShadows, r->receiveShadows};
            groups_[key].slots.push_back({index, int(slot)});
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        sources_.push_back(std::move(s));
        sourceGroups_.push_back(std::move(keys));
        r->setInStaticBatch(true);
    }
    // The merges run on workers while the frame's other scripts start and update; their
    // draws are made at this frame's late update, before anything is drawn. Every merge
    // reads only what is taken here, so the draws are the same wherever it ran.
    for (auto& [key, g] : groups_) {
        g.dirty = false;
        std::vector<std::vector<std::pair<size_t, int>>> parts;
        Pending p{key, partsOf(key, g, parts), {}, {}};
        if (!p.shared) continue;
        for (auto& part : parts) {
            auto in = std::make_shared<PartInput>(inputOf(part));
            auto out = std::make_shared<std::vector<std::shared_ptr<Mesh>>>();
            p.meshes.push_back(out);
            p.tasks.push_back(Assets::loadsAhead() && mergeableAhead(*in) ? AheadWork::queueFirst([in, out] { *out = merged(*in); }) : nullptr);
            if (!p.tasks.back()) *out = merged(*in);
        }
        pending_.push_back(std::move(p));
    }
}

void StaticBatch::finishAhead() {
    if (pending_.empty()) return;
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending& p : pending) {
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (size_t i = 0; i < p.tasks.size(); ++i) {
            AheadWork::claim(p.tasks[i]);
            for (auto& cell : *p.meshes[i]) meshes.push_back(std::move(cell));
        }
        attach(p.key, groups_[p.key], p.shared, meshes);
    }
}

bool StaticBatch::stillSame(Source& s) const {
    MeshRenderer* r = s.renderer.get();
    if (!r || !r->isActiveAndEnabled() || r->hasPropertyBlock() || r->drawMesh() != s.mesh || s.mesh->version() != s.meshVersion ||
        materialsOf(*r) != s.materials)
        return false;
    unsigned v = r->transform()->version();
    if (v == s.transformVersion) return true;
    // Moved with this object (or touched without moving): still in place within the batch.
    if (!sameMatrix(toLocal(*r), s.local)) return false;
    s.transformVersion = v;
    return true;
}

void StaticBatch::release(size_t i) {
    Source& s = sources_[i];
    s.live = false;
    if (MeshRenderer* r = s.renderer.get()) r->setInStaticBatch(false);
    for (const GroupKey& k : sourceGroups_[i]) groups_[k].dirty = true;
}

void StaticBatch::onLateUpdate() {
    finishAhead();
    bool any = false;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].live && !stillSame(sources_[i])) {
            release(i);
            any = true;
        }
    if (!any) return;
    for (auto& [key, g] : groups_)
        if (g.dirty) rebuild(key, g);
}

void StaticBatch::rebuild(const GroupKey& key, Group& g) {
    g.dirty = false;
    for (auto& p : g.parts)
        if (GameObject* o = p.get()) Engine::destroy(o);
    g.parts.clear();
    std::vector<std::vector<std::pair<size_t, int>>> parts;
    std::shared_ptr<Material> shared = partsOf(key, g, parts);
    if (!shared) return;
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (auto& part : parts)
        for (auto& cell : merged(inputOf(part))) meshes.push_back(std::move(cell));
    attach(key, g, shared, meshes);
}

std::shared_ptr<Material> StaticBatch::partsOf(const GroupKey& key, Group& g, std::vector<std::vector<std::pair<size_t, int>>>& parts) {
    std::shared_ptr<Material> shared;
    // The slots split into parts a mesh can hold, at full detail.
    parts.assign(1, {});
    size_t vertices = 0;
    for (auto [index, slot] : g.slots) {
        const Source& s = sources_[index];
        MeshRenderer* r = s.renderer.get();
        if (!s.live || !r) continue;
        if (!shared) shared = r->sharedMaterialRefs[size_t(slot)].shared();
        size_t n = size_t(s.mesh->vertexCount());
        if (vertices + n > Mesh::kMaxVertices && !parts.back().empty()) {
            parts.emplace_back();
            vertices = 0;
        }
        parts.back().push_back({index, slot});
        vertices += n;
    }
    if (!shared || shared.get() != std::get<3>(key)) return nullptr;
    return shared;
}

void StaticBatch::attach(const GroupKey& key, Group& g, const std::shared_ptr<Material>& shared, const std::vector<std::shared_ptr<Mesh>>& meshes) {
    if (!holder_) {
        // One child holds the merged draws, after the others, so looks-ups and child
        // orders of the scenery stay as they were.
        GameObject* h = GameObject::create("StaticBatch", gameObject()->scene());
        h->setParent(gameObject(), false);
        holder_ = h;
    }
    for (const auto& mesh : meshes) {
        if (!mesh) continue;
        GameObject* o = GameObject::create("Batch", gameObject()->scene());
        o->setParent(holder_.get(), false);
        o->setLayer(std::get<2>(key));
        o->addComponent<MeshFilter>()->setMesh(mesh);
        auto* r = o->addComponent<MeshRenderer>();
        r->setSharedMaterial(shared);
        r->castShadows = std::get<4>(key);
        r->receiveShadows = std::get<5>(key);
        g.parts.push_back(Ref<GameObject>(o));
    }
}

StaticBatch::PartInput StaticBatch::inputOf(const std::vector<std::pair<size_t, int>>& part) const {
    PartInput in;
    in.cellVertices = size_t(std::max(cellVertices, 0));
    for (auto [index, slot] : part) in.levels = std::max(in.levels, sources_[index].mesh->lods().size());
    for (auto [index, slot] : part) {
        const Source& s = sources_[index];
        PartInput::Item item{s.mesh, slot, s.local, {}};
        for (size_t level = 0; level <= in.levels; ++level) item.owners.push_back(ownerOfMesh(s.renderer.get(), atLevel(*s.mesh, level)));
        in.items.push_back(std::move(item));
    }
    return in;
}

std::vector<std::shared_ptr<Mesh>> StaticBatch::merged(const PartInput& in) {
    // The part's units, each with its centre in the batch's space. An item bigger than a
    // cell is cut by its triangles even when it has lighter levels: those are cut where its
    // full detail was.
    std::vector<CellUnit> units;
    std::vector<bool> cut(in.items.size(), false);
    for (size_t k = 0; k < in.items.size(); ++k) {
        const PartInput::Item& item = in.items[k];
        const Mesh& m = *item.mesh;
        cut[k] = in.levels == 0 || (in.cellVertices > 0 && size_t(m.vertexCount()) > in.cellVertices);
        if (!cut[k]) {
            units.push_back({Vec3(item.local * Vec4(m.bounds().center, 1)), float(m.vertexCount()), k, -1});
            continue;
        }
        // A triangle weighs the item's vertices over its triangles.
        float perTriangle = float(m.vertexCount()) / std::max(1, slotTriangles(m, item.slot));
        forEachTriangle(m, item.slot, item.local, [&](int i, const Vec3& c) { units.push_back({c, perTriangle, k, i}); });
    }
    std::vector<std::pair<size_t, size_t>> cells;
    CellCuts cuts;
    splitCells(units, 0, units.size(), in.cellVertices ? float(in.cellVertices) : 1e30f, cells, cuts);

    // Per cell and level, the triangles (first indices) of each cut item's lighter level.
    std::vector<std::vector<std::map<size_t, std::shared_ptr<std::vector<int>>>>> lighter(
        cells.size(), std::vector<std::map<size_t, std::shared_ptr<std::vector<int>>>>(in.levels + 1));
    for (size_t k = 0; k < in.items.size(); ++k) {
        if (!cut[k]) continue;
        const PartInput::Item& item = in.items[k];
        for (size_t level = 1; level <= in.levels; ++level) {
            const Mesh& m = atLevel(*item.mesh, level);
            if (&m == item.mesh) continue;  // no lighter level of its own: its full detail's cut
            forEachTriangle(m, item.slot, item.local, [&](int i, const Vec3& c) {
                auto& list = lighter[cuts.cellOf(c)][level][k];
                if (!list) list = std::make_shared<std::vector<int>>();
                list->push_back(i);
            });
        }
    }

    // An item wholly in the cell is added whole, as it would be unsplit.
    auto wholeWhenAll = [&](size_t k, size_t level, std::shared_ptr<std::vector<int>>& only) {
        if (only && int(only->size()) >= slotTriangles(atLevel(*in.items[k].mesh, level), in.items[k].slot)) only = nullptr;
    };
    std::vector<std::shared_ptr<Mesh>> out;
    for (size_t c = 0; c < cells.size(); ++c) {
        auto [from, to] = cells[c];
        // The cell's triangles by item, in the items' order (null: the whole item).
        std::sort(units.begin() + ptrdiff_t(from), units.begin() + ptrdiff_t(to),
                  [](const CellUnit& a, const CellUnit& b) { return std::tie(a.item, a.triangle) < std::tie(b.item, b.triangle); });
        Picked picked;
        for (size_t i = from; i < to; ++i) {
            if (picked.empty() || picked.back().first != units[i].item)
                picked.push_back({units[i].item, units[i].triangle < 0 ? nullptr : std::make_shared<std::vector<int>>()});
            if (picked.back().second) picked.back().second->push_back(units[i].triangle);
        }
        for (auto& [k, only] : picked) wholeWhenAll(k, 0, only);
        // Each level: the same picks, but a cut item's own lighter level by where its triangles lie.
        std::vector<Picked> levels{picked};
        for (size_t level = 1; level <= in.levels; ++level) {
            Picked at;
            for (const auto& [k, only] : picked) {
                bool own = cut[k] && &atLevel(*in.items[k].mesh, level) != in.items[k].mesh;
                if (!own) at.push_back({k, only});
            }
            for (auto& [k, only] : lighter[c][level]) {
                std::shared_ptr<std::vector<int>> list = only;
                wholeWhenAll(k, level, list);
                at.push_back({k, list});
            }
            std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            levels.push_back(std::move(at));
        }
        if (auto mesh = mergedCell(in, levels)) out.push_back(std::move(mesh));
    }
    return out;
}

std::shared_ptr<Mesh> StaticBatch::mergedCell(const PartInput& in, const std::vector<Picked>& levels) {
    std::shared_ptr<Mesh> full;
    std::vector<Mesh::Lod> lods;
    // What a merged mesh is made of, so it can let its lists go once uploaded and make
    // them again for a new context; null when a source's mesh has no owner to hold.
    struct Piece {
        std::shared_ptr<const Mesh> mesh;
        int slot;
        Mat4 local;
        std::shared_ptr<std::vector<int>> only;
    };
    for (size_t level = 0; level <= in.levels; ++level) {
        const Picked& picked = levels[level];
        Merge m;
        size_t vertices = 0, indices = 0;
        for (const auto& [k, only] : picked) {
            const Mesh& src = atLevel(*in.items[k].mesh, level);
            vertices += only ? std::min(3 * only->size(), size_t(src.vertexCount())) : size_t(src.vertexCount());
            indices += only ? 3 * only->size() : size_t(src.subMesh(in.items[k].slot).count);
        }
        m.reserve(vertices, indices);
        std::vector<Piece> pieces;
        bool remakable = true;
        // Each source's switch height over its own size: a level of the batch shows when a
        // typical source of it would show its own level at the batch's distance.
        std::vector<float> perSize;
        for (const auto& [k, only] : picked) {
            const PartInput::Item& item = in.items[k];
            const Mesh& src = atLevel(*item.mesh, level);
            m.add(src, src.subMesh(item.slot), item.local, only.get());
            const std::shared_ptr<const Mesh>& own = item.owners[level];
            remakable = remakable && own;
            pieces.push_back({own, item.slot, item.local, only});
            const auto& l = item.mesh->lods();
            float size = glm::length(item.mesh->bounds().transformed(item.local).extents);
            if (level > 0 && !l.empty() && size > 0) perSize.push_back(l[std::min(level, l.size()) - 1].minScreenHeight / size);
        }
        if (m.t.empty()) {
            if (level == 0) return nullptr;
            break;
        }
        std::shared_ptr<Mesh> mesh = m.finish();
        if (remakable)
            mesh->setSource([pieces = std::move(pieces)] {
                Merge again;
                for (const Piece& p : pieces) again.add(*p.mesh, p.mesh->subMesh(p.slot), p.local, p.only.get());
                return again.finish();
            });
        if (level == 0) {
            full = mesh;
            continue;
        }
        if (perSize.empty()) break;
        std::nth_element(perSize.begin(), perSize.begin() + ptrdiff_t(perSize.size() / 2), perSize.end());
        lods.push_back({perSize[perSize.size() / 2] * glm::length(full->bounds().extents), mesh});
    }
    full->setLods(std::move(lods));
    return full;
}

void StaticBatch::onDisable() {
    // Switched off: the sources draw on their own from now, the draws are made as asked.
    // Being destroyed: none are made.
    if (isBeingDestroyed() || gameObject()->isBeingDestroyed()) dropAhead();
    else finishAhead();
}

void StaticBatch::dropAhead() {
    for (Pending& p : pending_)
        for (auto& t : p.tasks) AheadWork::claim(t);  // a worker may still read the sources' meshes
    pending_.clear();
}

void StaticBatch::onDestroy() {
    dropAhead();
    for (Source& s : sources_)
        if (MeshRenderer* r = s.renderer.get()) r->setInStaticBatch(false);
    if (GameObject* h = holder_.get()) Engine::destroy(h);
}

}  // namespace wc
