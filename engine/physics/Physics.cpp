/*
 * Answers ray, sphere and overlap queries against the shared physics world and holds the global
 * physics settings. The public casts funnel into castRay or castSphere, which sync transforms, run
 * Bullet's test with a filter and return sorted hits; the variants differ only in how they hand
 * those back. Without a world, queries come back empty, while settings are still stored. Changes
 * to what may collide update the filter tables first and then clean the affected pairs.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"
#include "engine/physics/Rigidbody.h"

namespace wc {
namespace {

const Vec3 kDefaultGravity{0, -9.81f, 0};
constexpr float kFarthest = 1e5f;  // longest query, in metres
constexpr int kDefaultIterations = 10;

// These settings outlive any one world and last until resetSettings().
Vec3 gGravity = kDefaultGravity;
bool gHitTriggers = false;
int gIterations = kDefaultIterations;
int gNextGroup = 1;

QueryFilter filterFor(uint32_t mask, QueryTriggerInteraction q) {
    QueryFilter f;
    f.mask = mask;
    // An explicit Collide wins over the global switch, which is read at the time of each query.
    f.hitTriggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && gHitTriggers);
    return f;
}

// An infinite distance is fine for callers: it becomes 1e5, so the end point stays finite.
float clampDistance(float d) { return std::min(d, kFarthest); }

std::vector<RaycastHit> castRay(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q, bool all) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negative distances.
    if (!(maxDistance > 0) || !PhysicsWorld::exists()) return {};
    // Must come before the test, or colliders would be tested at positions not yet synced.
    PhysicsWorld::syncTransforms();
    // The start lies kCastBackOff behind the origin, while the end is measured from the origin
    // itself. The direction is used as it stands, so distances are true metres only if it has unit
    // length.
    btVector3 from = toBt(ray.origin - ray.direction * kCastBackOff);
    btVector3 to = toBt(ray.origin + ray.direction * clampDistance(maxDistance));
    RayQuery cb(filterFor(mask, q), from, to, all);
    PhysicsWorld::world()->rayTest(from, to, cb);
    return cb.hits.sorted();
}

std::vector<RaycastHit> castSphere(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                   uint32_t mask, QueryTriggerInteraction q, bool all) {
    // A direction of almost no length cannot be normalized, so it counts as a miss.
    if (!(maxDistance > 0) || !(radius > 0) || glm::length(direction) < 1e-9f || !PhysicsWorld::exists()) return {};
    PhysicsWorld::syncTransforms();
    Vec3 dir = glm::normalize(direction);
    btVector3 from = toBt(origin - dir * kCastBackOff), to = toBt(origin + dir * clampDistance(maxDistance));
    // The sphere lives on the stack, which is enough because the sweep finishes within this call.
    btSphereShape sphere(radius);
    SphereSweepQuery cb(filterFor(mask, q), from, to, radius, all);
    PhysicsWorld::world()->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                           btTransform(btQuaternion::getIdentity(), to), cb);
    return cb.hits.sorted();
}

int copyOut(const std::vector<RaycastHit>& hits, RaycastHit* out, int capacity) {
    // A negative capacity counts as 0. Five hits with room for 3 copy the nearest 3 and return 3;
    // a null array returns 0, not the number of hits.
    int n = std::min(int(hits.size()), std::max(0, capacity));
    if (out) std::copy_n(hits.begin(), n, out);
    return out ? n : 0;
}

}  // namespace

Vec3 Physics::gravity() { return gGravity; }

void Physics::setGravity(const Vec3& g) {
    gGravity = g;
    if (!PhysicsWorld::exists()) return;
    PhysicsWorld::world()->setGravity(toBt(g));
    // Bullet stores gravity per body, and its world setter passes it only to active ones. Writing
    // each body's own flag back runs its setter again under the new gravity.
    for (Rigidbody* b : PhysicsWorld::bodies()) b->setUseGravity(b->useGravity());
}

bool Physics::queriesHitTriggers() { return gHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { gHitTriggers = on; }
int Physics::solverIterations() { return gIterations; }
// Out-of-range counts are pulled in rather than refused: 0 becomes 1 and 300 becomes 255.
void Physics::setSolverIterations(int n) { gIterations = std::clamp(n, 1, 255); }

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    auto hits = castRay(ray, maxDistance, mask, q, false);
    if (hits.empty()) return false;
    // The hits are sorted, so the front one is the answer; on a miss, hit is left untouched.
    hit = hits.front();
    return true;
}

bool Physics::raycast(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    return !castRay(ray, maxDistance, mask, q, false).empty();
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    return castRay(ray, maxDistance, mask, q, true);
}

int Physics::raycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, uint32_t mask,
                             QueryTriggerInteraction q) {
    // The search gathers every hit in a vector before copying, so a small capacity limits the
    // output but not the work.
    return copyOut(castRay(ray, maxDistance, mask, q, true), results, capacity);
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t mask, QueryTriggerInteraction q) {
    auto hits = castSphere(origin, radius, direction, maxDistance, mask, q, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::sphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                               uint32_t mask, QueryTriggerInteraction q) {
    return castSphere(origin, radius, direction, maxDistance, mask, q, true);
}

int Physics::sphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* results, int capacity,
                                float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    return copyOut(castSphere(origin, radius, direction, maxDistance, mask, q, true), results, capacity);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggerInteraction q) {
    if (!(radius > 0) || !PhysicsWorld::exists()) return {};
    PhysicsWorld::syncTransforms();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest checks it against the world's objects
    // just for this call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapQuery cb(filterFor(mask, q), &probe);
    PhysicsWorld::world()->contactTest(&probe, cb);
    std::vector<std::pair<float, Collider*>> order;
    // Sorted by distance from the centre to the collider's closest point, not to its middle. Equal
    // distances fall back to the instance id, so the order is repeatable.
    for (Collider* c : cb.found) order.push_back({glm::length(c->closestPoint(center) - center), c});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->instanceId() < b.second->instanceId();
    });
    std::vector<Collider*> out;
    for (auto& [d, c] : order) out.push_back(c);
    return out;
}

int Physics::overlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int capacity, uint32_t mask,
                                   QueryTriggerInteraction q) {
    // Checked up front so that no query runs when there is nowhere to put the results.
    if (!results) return 0;
    auto all = overlapSphere(center, radius, mask, q);
    int n = std::min(int(all.size()), std::max(0, capacity));
    std::copy_n(all.begin(), n, results);
    return n;
}

void Physics::ignoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // The rule is changed before the pairs are cleaned, so pairs formed afterwards are judged by
    // the new rule.
    CollisionFilter::setIgnored(a, b, ignore);
    PhysicsWorld::cleanPairs(a->btObject());
    PhysicsWorld::cleanPairs(b->btObject());
}

bool Physics::getIgnoreCollision(const Collider* a, const Collider* b) { return a && b && CollisionFilter::ignored(a, b); }

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    LayerCollisionMatrix::setIgnore(a, b, ignore);
    // A layer rule can touch any number of colliders, so all pairs are cleaned instead of two
    // objects' pairs.
    PhysicsWorld::cleanAllPairs();
}

// Out-of-range layers count as colliding, so this returns false for them.
bool Physics::getIgnoreLayerCollision(int a, int b) { return !LayerCollisionMatrix::collides(a, b); }
uint32_t Physics::layerCollisionMask(int layer) { return LayerCollisionMatrix::collisionMask(layer); }
// Numbers start at 1 and are unique only until resetSettings(), after which they are handed out
// again.
int Physics::newIgnoreGroup() { return gNextGroup++; }
void Physics::syncTransforms() { PhysicsWorld::syncTransforms(); }

void Physics::resetSettings() {
    gGravity = kDefaultGravity;
    gHitTriggers = false;
    gIterations = kDefaultIterations;
    gNextGroup = 1;
    // Loading clears the matrix first, so layer pairs set at run time are dropped in favour of the
    // content's table.
    LayerCollisionMatrix::load(Assets::contentDir() + "/layers.json");
}

void Physics::prepareWorld() { PhysicsWorld::prepareAhead(); }

}  // namespace wc
