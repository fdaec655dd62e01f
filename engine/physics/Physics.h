#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace wc {

class Collider;

// World settings and queries. Queries see colliders moved or shown earlier in the same
// frame. All-hit results are sorted by distance with one hit per collider; a ray or
// sphere that starts inside (overlapping) a collider does not report that collider.
// Trigger colliders are skipped unless the query (or the global default) asks for them.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    // Default for QueryTriggerInteraction::UseGlobal; false unless set.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    static int solverIterations();
    static void setSolverIterations(int n);

    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The nearest `capacity` hits into `results`; returns how many.
    static int raycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance = kInfinity,
                               uint32_t layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> sphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int sphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* results,
                                  int capacity, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, nearest surface first.
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int overlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int capacity,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The two colliders stop (or start again) touching each other; lasts until one of
    // them is destroyed.
    static void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool getIgnoreCollision(const Collider* a, const Collider* b);
    // The layer matrix; its start values come from the content's layer table.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static uint32_t layerCollisionMask(int layer);
    // A fresh id for Collider::setIgnoreGroup.
    static int newIgnoreGroup();

    // Pushes moved transforms into the world now (queries do it themselves).
    static void syncTransforms();

    // Run reset: default settings, layer matrix reloaded from the content.
    static void resetSettings();
    // Starts making the world on a worker, so the first collider of a level does not pay
    // for it (a boot scene calls this); the world is made at first use either way.
    static void prepareWorld();
};

}  // namespace wc
