/*
 * Keeps a scene object and its Bullet rigid body in agreement, and turns mass, colliders, flags
 * and forces into Bullet calls. Around a step, syncFromTransform carries outside moves of the
 * object into Bullet, beforeStep applies pending moves and records the state, and writeToTransform
 * limits the spin and writes the simulated pose back; interpolate can then write a blended pose.
 * Bullet's transform is the centre-of-mass frame, so poses are converted through comPos_ and
 * comRot_ both ways. Transform versions tell this code's own writes from outside ones, so a write
 * here must record the new version. Settings made before createBt are just stored and take effect
 * there.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace wc {

namespace {
// Bullet treats mass 0 as immovable, so a dynamic body needs something above it.
constexpr float kMinMass = 1e-7f;
constexpr float kSleepLinear = 0.1f, kSleepAngular = 0.1f;

// The tolerance absorbs rounding from world-to-local conversion, which would otherwise rebuild
// shapes for parts that did not move.
bool differs(const Vec3& a, const Vec3& b) { return glm::any(glm::greaterThan(glm::abs(a - b), Vec3(1e-5f))); }
// q and -q are the same rotation, hence the absolute value of the dot product.
bool differs(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) < 1.f - 1e-9f; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so the Bullet body and its shapes still exist while
    // the world lets go of them.
    if (inWorld_) PhysicsWorld::forgetBody(this);
}

void Rigidbody::registerType() {
    TypeRegistry::enumeration<RigidbodyInterpolation>(
        {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
    TypeRegistry::enumeration<CollisionDetectionMode>({{"Discrete", CollisionDetectionMode::Discrete},
                                                       {"Continuous", CollisionDetectionMode::Continuous},
                                                       {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                                       {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    TypeRegistry::enumeration<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
                                                     {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                                     {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                                     {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                                     {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                                     {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                                     {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                                     {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                                     {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                                     {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    // Fields are bound as member pointers, so a value written through them bypasses the setters;
    // createBt checks the mass again for that reason.
    TypeRegistry::add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("detectCollisions", &Rigidbody::detectCollisions_)
        .field("interpolation", &Rigidbody::interpolation_)
        .field("collisionDetectionMode", &Rigidbody::cdMode_)
        .field("constraints", &Rigidbody::constraints_)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
}

void Rigidbody::onEnable() { PhysicsWorld::bodyEnabled(this); }
void Rigidbody::onDisable() { PhysicsWorld::bodyDisabled(this); }

// --- settings ---

void Rigidbody::setMass(float m) {
    // Written as a negation so that NaN is caught too; m <= 0 would let it through.
    if (!(m > 0)) {
        Log::error(strf("Rigidbody %s: mass %g is not positive; using %g", name().c_str(), double(m), double(kMinMass)));
        m = kMinMass;
    }
    mass_ = m;
    if (bt_) applyMass();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.f, d);
    // No step length equals -1, so the next beforeStep converts the drag again. The conversion
    // needs dt, which is unknown here.
    dampingDt_ = -1;
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    dampingDt_ = -1;
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (bt_) applyFlags();
}

// The flag changes first because applyMass and applyFlags both read it. The counter rises even
// without a Bullet body, while setting the same value again changes nothing.
void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    ++kinematicChanges_;
    if (!bt_) return;
    bt_->setLinearVelocity(btVector3(0, 0, 0));
    bt_->setAngularVelocity(btVector3(0, 0, 0));
    applyMass();
    applyFlags();
    CollisionFilter::storeFacts(this);
    // Bullet keeps separate lists of moving and non-moving bodies.
    readd();
}

void Rigidbody::setDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    if (!bt_) return;
    // Facts are stored before the pair calls, so any filtering those cause sees the new flag.
    // Triggers have Bullet objects of their own and need the same treatment.
    CollisionFilter::storeFacts(this);
    PhysicsWorld::cleanPairs(bt_.get());
    for (Collider* c : triggers_) PhysicsWorld::cleanPairs(c->btObject());
    bt_->activate(true);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    cdMode_ = m;
    if (bt_) applyCcd();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (bt_) applyFlags();
}

// A body already spinning faster is slowed by the next afterStep, not here.
void Rigidbody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(0.f, w); }

// --- Bullet object ---

void Rigidbody::createBt() {
    // Stands in as the shape while no solid collider is attached. It must exist before the body
    // that is made with it.
    empty_ = std::make_unique<btCompoundShape>(false, 0);
    bt_ = BodyStorage::make(empty_.get());
    bt_->setUserPointer(this);
    bt_->setUserIndex(PhysicsWorld::kBodyObject);
    bt_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    CollisionFilter::storeFacts(this);
    comPos_ = Vec3(0);
    comRot_ = Quat(1, 0, 0, 0);
    Transform* t = tr_ = transform();
    // Forces the first setObjectPose to look up the parent.
    writtenVersion_ = ~0u;
    // Starting from the present pose keeps the first sync from seeing an outside move and
    // interpolation from sweeping in from the origin.
    lastPos_ = t->position();
    lastRot_ = t->rotation();
    lastVersion_ = t->version();
    prevPos_ = curPos_ = lastPos_;
    prevRot_ = curRot_ = lastRot_;
    if (!(mass_ > 0)) setMass(mass_);
    // The pose goes in before the mass, because updateInertiaTensor uses the body's world
    // rotation.
    setBtPose(lastPos_, lastRot_, true);
    applyMass();
    applyFlags();
    dampingDt_ = -1;
}

void Rigidbody::readd() {
    if (!inWorld_) return;
    auto* w = PhysicsWorld::world();
    w->removeRigidBody(bt_.get());
    w->addRigidBody(bt_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Adding a body can make Bullet assign its gravity and activation state, so this body's own
    // settings are applied again.
    applyFlags();
}

void Rigidbody::attachSolid(Collider* c) {
    solid_.push_back(c);
    rebuildShape();
}

void Rigidbody::detachSolid(Collider* c) {
    auto it = std::find(solid_.begin(), solid_.end(), c);
    // A collider that is not in the list is ignored.
    if (it == solid_.end()) return;
    solid_.erase(it);
    if (inWorld_) rebuildShape();
}

// Measures each solid collider in the body's frame, then picks the shape: the empty one for none,
// the collider's own for one, a compound around the common centre for more. The pose is read under
// the old centre-of-mass frame and written back under the new one, so the object stays put while
// Bullet's transform shifts.
void Rigidbody::rebuildShape() {
    if (!bt_) return;
    Vec3 p;
    Quat q;
    // In the world the simulated pose counts, since the transform may hold an interpolated one.
    if (inWorld_)
        readBtPose(p, q);
    else {
        p = transform()->position();
        q = transform()->rotation();
    }
    Quat inv = glm::inverse(q);
    partsElsewhere_ = false;
    ownPartsVersion_ = transform()->version();
    for (Collider* c : solid_) {
        partsElsewhere_ = partsElsewhere_ || c->gameObject() != gameObject();
        // With an unrotated body at (2, 0, 0) and a collider centred at (2, 1, 0), relPos_ is (0,
        // 1, 0).
        c->relPos_ = inv * (c->worldCenter() - p);
        c->relRot_ = glm::normalize(inv * c->worldRotation());
        // Recorded so that the next sync does not take this part for moved.
        c->lastVersion_ = c->transform()->version();
        c->layer_ = c->gameObject()->layer();
    }
    CollisionFilter::storeFacts(this);
    btCollisionShape* shape = empty_.get();
    std::unique_ptr<btCompoundShape> compound;
    comPos_ = Vec3(0);
    comRot_ = Quat(1, 0, 0, 0);
    if (solid_.size() == 1) {
        // The centre-of-mass frame takes on the collider's position and rotation, so its shape
        // serves directly without a compound around it.
        shape = solid_[0]->shape_.get();
        comPos_ = solid_[0]->relPos_;
        comRot_ = solid_[0]->relRot_;
    } else if (solid_.size() > 1) {
        float total = 0;
        Vec3 com(0);
        for (Collider* c : solid_) {
            // The floor keeps the total above zero when the volumes are zero.
            float v = std::max(c->volume(c->shapeScale_), 1e-9f);
            total += v;
            com += c->relPos_ * v;
        }
        // Volumes 1 at x = 0 and 3 at x = 4 give a centre at x = 12 / 4 = 3; the children then sit
        // at -3 and 1.
        comPos_ = com / total;
        compound = std::make_unique<btCompoundShape>(true, int(solid_.size()));
        for (Collider* c : solid_)
            compound->addChildShape(toBt(c->relPos_ - comPos_, c->relRot_), c->shape_.get());
        shape = compound.get();
    }
    bt_->setCollisionShape(shape);
    // The broadphase filter reads the collider count (see PhysicsWorld).
    if (inWorld_) PhysicsWorld::refreshPairs(bt_.get());
    // The old compound passes to the local and lives until the function returns, so it outlasts
    // the shape change and the pair refresh. The colliders' retired_ is likewise released only
    // after the body has its new shape.
    compound_.swap(compound);
    for (Collider* c : solid_) c->retired_.reset();
    applyMass();
    // Not a teleport: the object has not moved, so the interpolation poses are kept.
    setBtPose(p, q, false);
    applyCcd();
    // Its joints hold anchors in the centre-of-mass frame, which may have moved.
    if (joints_ > 0) PhysicsWorld::bodyShapeChanged(this);
}

void Rigidbody::applyMass() {
    // Mass 0 means infinite mass to Bullet: contacts cannot push the body. localInertia_ keeps its
    // last dynamic value.
    if (isKinematic_) {
        bt_->setMassProps(0, btVector3(0, 0, 0));
        bt_->updateInertiaTensor();
        return;
    }
    float m = std::max(mass_, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (solid_.size() == 1) {
        solid_[0]->shape_->calculateLocalInertia(m, inertia);
    } else if (solid_.size() > 1) {
        float total = 0;
        for (Collider* c : solid_) total += std::max(c->volume(c->shapeScale_), 1e-9f);
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (Collider* c : solid_) {
            // Mass is shared by volume, with the same floor as in rebuildShape so both agree on
            // the centre. Mass 8 over volumes 1 and 3 gives 2 and 6.
            float mi = m * std::max(c->volume(c->shapeScale_), 1e-9f) / total;
            btVector3 li;
            c->shape_->calculateLocalInertia(mi, li);
            btMatrix3x3 r(toBt(c->relRot_));
            btMatrix3x3 d(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
            // Turns the part's diagonal inertia from its own axes into the body's.
            btMatrix3x3 rotated = r * d * r.transpose();
            btVector3 o = toBt(c->relPos_ - comPos_);
            btScalar oo = o.dot(o);
            // Parallel-axis term for a part away from the common centre. A part of mass 2 at
            // offset (2, 0, 0) has oo = 4, so it adds 8 about y and z and nothing about x.
            btMatrix3x3 shift(oo - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(), oo - o.y() * o.y(),
                              -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(), oo - o.z() * o.z());
            for (int i = 0; i < 3; ++i) {
                sum[i] += rotated[i];
                sum[i] += shift[i] * mi;
            }
        }
        // Bullet takes a diagonal inertia, and a compound's frame is not turned to its principal
        // axes, so the off-diagonal terms are dropped.
        inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
    } else {
        inertia = btVector3(0.1f, 0.1f, 0.1f) * m;  // a solid ball of half a metre
    }
    localInertia_ = toGlm(inertia);
    bt_->setMassProps(m, inertia);
    bt_->updateInertiaTensor();
}

void Rigidbody::applyFlags() {
    int flags = bt_->getCollisionFlags();
    if (isKinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    bt_->setCollisionFlags(flags);
    // The flag keeps Bullet from giving this body the world's gravity when it is added or when the
    // world's gravity changes. setFlags replaces the whole set, so other body flags do not survive
    // this call.
    bt_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    bt_->setGravity(useGravity_ && !isKinematic_ ? toBt(Physics::gravity()) : btVector3(0, 0, 0));
    auto freeze = [&](RigidbodyConstraints f) { return hasFlag(constraints_, f) ? 0.f : 1.f; };
    // A factor of 0 cancels motion along that world axis: FreezePositionX alone gives (0, 1, 1).
    bt_->setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX), freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    bt_->setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX), freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
    // Kinematic bodies must stay awake to keep following their targets. Bullet's ordinary state
    // setter refuses to leave DISABLE_DEACTIVATION, so becoming dynamic again needs the forced
    // call.
    if (isKinematic_)
        bt_->forceActivationState(DISABLE_DEACTIVATION);
    else if (bt_->getActivationState() == DISABLE_DEACTIVATION)
        bt_->forceActivationState(ACTIVE_TAG);
    // A sleeping body would otherwise not react to new gravity or constraints.
    bt_->activate(true);
    applyCcd();
}

void Rigidbody::applyDamping(float dt) {
    // Bullet scales velocity by (1 - d)^dt per step; pick d so a drag k gives 1 / (1 + k dt).
    auto convert = [dt](float k) {
        if (k <= 0 || dt <= 0) return 0.f;
        // For k = 1 and dt = 0.02 the wanted factor is 1 / 1.02; d = 1 - (1 / 1.02)^50, about
        // 0.63, and Bullet's (1 - d)^0.02 gives 1 / 1.02 back.
        return float(1.0 - std::pow(1.0 / (1.0 + double(k) * dt), 1.0 / dt));
    };
    bt_->setDamping(convert(drag_), convert(angularDrag_));
    dampingDt_ = dt;
}

void Rigidbody::applyCcd() {
    // Every mode but Discrete gets the same sweep. Without solid colliders there is no extent to
    // size it from.
    bool on = !isKinematic_ && cdMode_ != CollisionDetectionMode::Discrete && !solid_.empty();
    if (!on) {
        // A threshold of 0 switches Bullet's swept test off.
        bt_->setCcdMotionThreshold(0);
        bt_->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 mn, mx;
    bt_->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = mx - mn;
    float smallest = float(std::min(e.x(), std::min(e.y(), e.z())));
    // The sweep starts once a step moves the body more than half its thinnest side, and the sphere
    // stays within that side. A smallest side of 0.2 gives threshold 0.1 and radius 0.08.
    bt_->setCcdMotionThreshold(smallest * 0.5f);
    bt_->setCcdSweptSphereRadius(smallest * 0.4f);
}

void Rigidbody::setBtPose(const Vec3& p, const Quat& q, bool teleport) {
    // curPos_ and curRot_ may no longer match the Bullet pose, so pose() must read it afresh.
    poseRead_ = false;
    btTransform t = toBt(p, q) * toBt(comPos_, comRot_);
    bt_->setWorldTransform(t);
    // Bullet derives kinematic velocity from the difference between these two transforms; setting
    // both alike makes a jump carry no speed.
    bt_->setInterpolationWorldTransform(t);
    if (teleport) {
        // Both ends of the blend move along, or interpolate would sweep the object across the
        // jump.
        prevPos_ = curPos_ = p;
        prevRot_ = curRot_ = q;
    }
    if (inWorld_) {
        // Updates the broadphase box at once, so the body can be found at its new place before the
        // next step.
        PhysicsWorld::world()->updateSingleAabb(bt_.get());
        bt_->activate(true);
    }
}

void Rigidbody::readBtPose(Vec3& p, Quat& q) const {
    // Undoes the product in setBtPose to get from the centre-of-mass frame back to the object's
    // pose.
    btTransform t = bt_->getWorldTransform() * toBt(comPos_, comRot_).inverse();
    p = toGlm(t.getOrigin());
    q = glm::normalize(toGlm(t.getRotation()));
}

// --- per step ---

void Rigidbody::syncFromTransform() {
    if (!inWorld_) return;
    Transform* t = tr_;
    unsigned v = t->version();
    bool rebuild = false;
    // An unchanged version means the object has not moved, which spares the pose reads.
    if (v != lastVersion_) {
        lastVersion_ = v;
        Vec3 p = t->position();
        Quat q = t->rotation();
        // A kinematic body with a move pending goes there by that move, with velocity,
        // even when a parent carried its object.
        bool moving = isKinematic_ && (movePending_ || rotatePending_);
        // A changed version alone is not a move: the pose must differ as well before the body is
        // teleported.
        if ((p != lastPos_ || q != lastRot_) && !moving) setBtPose(p, q, true);
        lastPos_ = p;
        lastRot_ = q;
    }
    bool layers = false;
    std::vector<Collider*> moved;
    GameObject* go = gameObject();
    // The old value is kept for the whole loop, so each part on the body's own object is compared
    // with the same version.
    const unsigned ownSeen = ownPartsVersion_;
    ownPartsVersion_ = v;
    for (Collider* c : solid_) {
        // Most parts sit on the body's own object: its layer and version are at hand.
        GameObject* cgo = c->gameObject();
        int layer = cgo->layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            layers = true;
        }
        // Parts on the body's own object share one record of the version they were seen at.
        unsigned cv = cgo == go ? v : cgo->transform()->version();
        if (cv == (cgo == go ? ownSeen : c->lastVersion_)) continue;
        c->lastVersion_ = cv;
        if (PhysicsWorld::findBody(c) != this) {
            // Collected for later, since registering a part again may change solid_ while this
            // loop walks it.
            moved.push_back(c);
            continue;
        }
        // The shape was built for a particular scale, so a new scale needs a new shape, not just a
        // new offset.
        if (c->worldScale() != c->shapeScale_) {
            c->buildShape();
            rebuild = true;
            continue;
        }
        Quat inv = glm::inverse(lastRot_);
        if (differs(inv * (c->worldCenter() - lastPos_), c->relPos_) || differs(inv * c->worldRotation(), c->relRot_))
            rebuild = true;
    }
    // Parts moved out from under this body find their new owner.
    for (Collider* c : moved) c->reregister();
    // rebuildShape stores the filter facts itself; a change of layer alone needs no new shape,
    // just new facts and pairs.
    if (rebuild && moved.empty())
        rebuildShape();
    else if (layers) {
        CollisionFilter::storeFacts(this);
        PhysicsWorld::cleanPairs(bt_.get());
    }
}

void Rigidbody::prefetch() const {
    // Touches 64-byte steps, the usual cache line size. Prefetches are hints and change no state.
    if (const char* o = reinterpret_cast<const char*>(bt_.get())) {
        __builtin_prefetch(o);
        __builtin_prefetch(o + 64);
        __builtin_prefetch(o + 128);
    }
    if (const char* t = reinterpret_cast<const char*>(tr_)) {
        for (int line = 0; line < 4; ++line) __builtin_prefetch(t + 64 * line);
    }
    // Its object: a transform write looks at the children.
    if (const GameObject* g = gameObject()) g->prefetchFamily();
}

void Rigidbody::beforeStep(float dt) {
    if (!inWorld_) return;
    // Converts the drag again when the step length changes or a drag setter has reset dampingDt_.
    if (dampingDt_ != dt) applyDamping(dt);
    movedThisStep_ = false;
    poseRead_ = false;  // the step moves it
    if (movePending_ || rotatePending_) {
        Vec3 p;
        Quat q;
        readBtPose(p, q);
        // Each request replaces its own half, so movePosition alone keeps the simulated rotation.
        if (movePending_) p = moveTarget_;
        if (rotatePending_) q = rotateTarget_;
        movePending_ = rotatePending_ = false;
        movedThisStep_ = true;
        if (isKinematic_) {
            // Only the target: Bullet derives the kinematic velocity from the old pose.
            bt_->setWorldTransform(toBt(p, q) * toBt(comPos_, comRot_));
            PhysicsWorld::world()->updateSingleAabb(bt_.get());
        } else {
            setBtPose(p, q, true);
        }
    }
    // Taken before the solver changes the velocities, and after any pending move, so preCom_
    // includes it.
    preLin_ = toGlm(bt_->getLinearVelocity());
    preAng_ = toGlm(bt_->getAngularVelocity());
    preCom_ = toGlm(bt_->getCenterOfMassPosition());
    // The last result becomes the start of the next blend.
    prevPos_ = curPos_;
    prevRot_ = curRot_;
}

void Rigidbody::afterStep() {
    if (!inWorld_ || isKinematic_) return;
    btVector3 w = bt_->getAngularVelocity();
    btScalar len = w.length();
    // Keeps the axis and shortens the length: a spin of 14 with a limit of 7 is halved. len
    // exceeds a limit of at least 0 here, so the division is by a positive number.
    if (len > maxAngularVelocity_) bt_->setAngularVelocity(w * (maxAngularVelocity_ / len));
}

void Rigidbody::writeToTransform() {
    if (!inWorld_) return;
    afterStep();
    // Kinematic and sleeping bodies have nothing to write back unless beforeStep moved them in
    // this step.
    if (!movedThisStep_ && (isKinematic_ || !bt_->isActive())) return;
    Vec3 p;
    Quat q;
    readBtPose(p, q);
    curPos_ = p;
    curRot_ = q;
    poseRead_ = true;
    setObjectPose(p, q);
    // Must follow the write: the version it records is the new one. Otherwise the next sync would
    // take this write for an outside move and teleport the body.
    noteOwnWrite(p, q);
    for (Collider* c : triggers_) c->syncOwnObject();
}

void Rigidbody::interpolate(float alpha) {
    if (!inWorld_ || interpolation_ == RigidbodyInterpolation::None || isKinematic_) return;
    // With x going from 1 to 3, an alpha of 0.25 shows 1.5, so the object trails the simulation.
    // Bullet's pose and curPos_ are untouched, and a sleeping body rests at its final pose.
    Vec3 p = bt_->isActive() ? glm::mix(prevPos_, curPos_, alpha) : curPos_;
    Quat q = bt_->isActive() ? glm::slerp(prevRot_, curRot_, alpha) : curRot_;
    setObjectPose(p, q);
    noteOwnWrite(p, q);
    // Its own writes are not listed for the sync: the triggers it carries follow here.
    for (Collider* c : triggers_) c->syncOwnObject();
}

void Rigidbody::noteOwnWrite(const Vec3& p, const Quat& q) {
    unsigned v = tr_->version();
    lastVersion_ = v;
    lastPos_ = p;
    lastRot_ = q;
    ownPartsVersion_ = v;
    // Parts on other objects keep versions of their own, which need recording too; without such
    // parts the loop is skipped.
    if (!partsElsewhere_) return;
    GameObject* go = gameObject();
    for (Collider* c : solid_)
        if (c->gameObject() != go) c->lastVersion_ = c->transform()->version();
}

void Rigidbody::setObjectPose(const Vec3& p, const Quat& q) {
    Transform* t = tr_;
    // Any write but this method's own may have changed the parent, so it is looked up again, and
    // the inverses are recomputed only if the parent is another one or has moved.
    if (t->version() != writtenVersion_) {
        Transform* parent = t->parent();
        hasParent_ = parent != nullptr;
        // Bodies under one parent (a ragdoll's) share its inverse; worked out once per move.
        if (parent && (parent_.get() != parent || parent->version() != parentVersion_)) {
            parent_.reset(parent);
            parentVersion_ = parent->version();
            parentInverse_ = parent->worldToLocalMatrix();
            parentRotationInverse_ = glm::inverse(parent->rotation());
        }
    }
    if (hasParent_)
        t->setLocalPositionAndRotation(Vec3(parentInverse_ * Vec4(p, 1)), parentRotationInverse_ * q);
    else
        t->setPositionAndRotation(p, q);
    writtenVersion_ = t->version();
}

// --- state ---

Vec3 Rigidbody::velocity() const { return bt_ ? toGlm(bt_->getLinearVelocity()) : Vec3(0); }

void Rigidbody::setVelocity(const Vec3& v) {
    if (!bt_ || isKinematic_) return;
    bt_->setLinearVelocity(toBt(v));
    // Setting zero does not wake a sleeping body.
    if (glm::dot(v, v) > 0) bt_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return bt_ ? toGlm(bt_->getAngularVelocity()) : Vec3(0); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!bt_ || isKinematic_) return;
    Vec3 c = w;
    float len = glm::length(c);
    // Same limit as in afterStep, applied at once so that readers do not see a larger spin.
    if (len > maxAngularVelocity_) c *= maxAngularVelocity_ / len;
    bt_->setAngularVelocity(toBt(c));
    if (len > 0) bt_->activate(true);
}

Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
    if (!bt_) return Vec3(0);
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r: at
    // rest with spin (0, 0, 2), offset (1, 0, 0) moves at (0, 2, 0).
    return toGlm(bt_->getVelocityInLocalPoint(toBt(p) - bt_->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
    if (!bt_) return transform()->position();
    Vec3 p;
    Quat q;
    // The simulated pose, which can differ from the transform's while interpolation is on.
    readBtPose(p, q);
    return p;
}

void Rigidbody::pose(Vec3& p, Quat& q) const {
    // While poseRead_ stands, curPos_ and curRot_ are the simulated pose, which saves a read and a
    // conversion.
    if (bt_ && poseRead_) {
        p = curPos_;
        q = curRot_;
        return;
    }
    if (bt_) return readBtPose(p, q);
    p = transform()->position();
    q = transform()->rotation();
}

Quat Rigidbody::rotation() const {
    if (!bt_) return transform()->rotation();
    Vec3 p;
    Quat q;
    readBtPose(p, q);
    return q;
}

void Rigidbody::setPosition(const Vec3& p) {
    // The simulated rotation is read first and handed back to setBtPose, so only the position
    // changes in Bullet.
    Quat q = rotation();
    Transform* t = transform();
    t->setPosition(p);
    if (!bt_) return;
    setBtPose(p, q, true);
    // Recorded so that the next sync does not teleport the body a second time.
    lastVersion_ = t->version();
    lastPos_ = t->position();
    lastRot_ = t->rotation();
}

void Rigidbody::setRotation(const Quat& q) {
    Vec3 p = position();
    Transform* t = transform();
    t->setRotation(q);
    if (!bt_) return;
    setBtPose(p, glm::normalize(q), true);
    lastVersion_ = t->version();
    lastPos_ = t->position();
    lastRot_ = t->rotation();
}

void Rigidbody::movePosition(const Vec3& p) {
    // Just a request: beforeStep uses it up, the last call before that wins, and it stays pending
    // while the body is out of the world.
    movePending_ = true;
    moveTarget_ = p;
}

void Rigidbody::moveRotation(const Quat& q) {
    rotatePending_ = true;
    rotateTarget_ = glm::normalize(q);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return bt_ ? toGlm(bt_->getCenterOfMassPosition()) : transform()->position();
}

Vec3 Rigidbody::centerOfMass() const { return comPos_; }
Vec3 Rigidbody::inertiaTensor() const { return localInertia_; }

// --- forces ---

namespace {
// The mass-free modes scale by the mass; the instant ones act as impulses.
btVector3 scaledByMode(const Vec3& f, ForceMode mode, float mass, bool& impulse) {
    impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // With mass 2, a VelocityChange of 3 becomes an impulse of 6, which Bullet divides by the mass
    // to give 3 again.
    return toBt(massFree ? f * mass : f);
}
}  // namespace

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (!bt_ || isKinematic_) return;
    bt_->activate(true);
    bool impulse = false;
    // Uses the same floor as applyMass, so the mass cancels out exactly as Bullet has it. Impulses
    // change the velocity at once; forces add up until the step uses them.
    btVector3 v = scaledByMode(f, mode, std::max(mass_, kMinMass), impulse);
    if (impulse)
        bt_->applyCentralImpulse(v);
    else
        bt_->applyCentralForce(v);
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (!bt_ || isKinematic_) return;
    bt_->activate(true);
    // Offset from the centre of mass in world axes; whatever part of the push is off-centre turns
    // into spin.
    btVector3 rel = toBt(p) - bt_->getCenterOfMassPosition();
    bool impulse = false;
    btVector3 v = scaledByMode(f, mode, std::max(mass_, kMinMass), impulse);
    if (impulse)
        bt_->applyImpulse(v, rel);
    else
        bt_->applyForce(v, rel);
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (!bt_ || isKinematic_) return;
    bt_->activate(true);
    // Mass-free modes scale by the world inertia tensor, so the spin change is `t`.
    auto inertial = [&](const Vec3& v) {
        btMatrix3x3 r = bt_->getWorldTransform().getBasis();
        // The inertia is diagonal in body axes, so the vector is turned there, scaled per axis and
        // turned back. Unrotated with inertia (2, 4, 4), a change of (1, 0, 0) needs (2, 0, 0).
        btVector3 local = r.transpose() * toBt(v);
        return r * (local * toBt(localInertia_));
    };
    switch (mode) {
        case ForceMode::Force: bt_->applyTorque(toBt(t)); break;
        case ForceMode::Acceleration: bt_->applyTorque(inertial(t)); break;
        case ForceMode::Impulse: bt_->applyTorqueImpulse(toBt(t)); break;
        case ForceMode::VelocityChange: bt_->applyTorqueImpulse(inertial(t)); break;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

void Rigidbody::addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier, ForceMode mode) {
    if (!bt_ || isKinematic_) return;
    Vec3 com = worldCenterOfMass();
    float dist = glm::length(com - center);
    if (radius > 0 && dist > radius) return;
    // At distance 4 of radius 10 the factor is 0.6, so a force of 100 pushes with 60. Distance
    // uses the real centre; the lowered one affects direction alone.
    float falloff = radius > 0 ? 1.f - dist / radius : 1.f;
    Vec3 dir = com - (center - Vec3(0, upwardsModifier, 0));
    float len = glm::length(dir);
    // With the body right on the lowered centre there is no direction to normalise, so it is
    // pushed straight up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    addForce(dir * (force * falloff), mode);
}

// --- sleeping ---

bool Rigidbody::isSleeping() const { return bt_ && bt_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::sleep() {
    if (!bt_ || isKinematic_) return;
    // Velocities are cleared first, so a body woken later starts from rest.
    bt_->setLinearVelocity(btVector3(0, 0, 0));
    bt_->setAngularVelocity(btVector3(0, 0, 0));
    bt_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (bt_) bt_->activate(true);
}

std::vector<Collider*> Rigidbody::attachedColliders() const {
    // Returns a copy, solids before triggers, so callers may attach or detach colliders while
    // walking it.
    std::vector<Collider*> all = solid_;
    all.insert(all.end(), triggers_.begin(), triggers_.end());
    return all;
}

}  // namespace wc
