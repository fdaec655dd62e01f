// One physics step of a crowded level: 30 (or 120) characters with ragdoll puppets and
// 200 loose boxes and balls, against a plain Bullet world holding the same bodies and
// joints, stepped side by side in the same run. The engine's share is everything around
// Bullet: transform sync, pins and drives, writing poses back, contact events.
//
// The two sides solve the same joints: the reference's joints are the engine's own
// constraint class fed the same rows (each engine joint builds them for the reference's
// bodies), so the ratio measures the engine around Bullet, not one joint kind against
// another. Goals: at most 1.10x at 30 characters, 1.20x at 120.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetModule.h"

namespace {

using namespace wc;

constexpr int kLooseBodies = 200;
constexpr int kWarmUpSteps = 30;
constexpr float kStep = 0.02f;

btVector3 bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// An engine joint's rows for two of the reference's bodies: the same frames, limits and
// drive, so both worlds solve the same constraint.
class SameRows final : public JointRowSource {
public:
    SameRows(ConfigurableJoint* j, btRigidBody* a, btRigidBody* b, const btTransform& world)
        : joint_(j), a_(a), b_(b), inA_(a->getWorldTransform().inverse() * world), inB_(b->getWorldTransform().inverse() * world) {}

    JointState rowState(float dt) const override {
        btTransform fa = a_->getWorldTransform() * inA_, fb = b_->getWorldTransform() * inB_;
        JointState s;
        s.dt = dt;
        s.pA = fa.getOrigin();
        s.pB = fb.getOrigin();
        s.rA = s.pA - a_->getCenterOfMassPosition();
        s.rB = s.pB - b_->getCenterOfMassPosition();
        s.qA = fa.getRotation();
        s.qB = fb.getRotation();
        return s;
    }
    void addRows(JointRows& rows) override { static_cast<JointRowSource*>(joint_)->addRows(rows); }
    float rowMassScaleA() const override { return joint_->massScale(); }
    float rowMassScaleB() const override { return joint_->connectedMassScale(); }

private:
    ConfigurableJoint* joint_;
    btRigidBody *a_, *b_;
    btTransform inA_, inB_;
};

// Parts of one character never touch each other, as in the engine.
struct SameCharacterFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
        return oa->getUserIndex() < 0 || oa->getUserIndex() != ob->getUserIndex();
    }
};

// Time spent inside one world's Bullet steps (between its pre- and post-tick callbacks):
// splits the engine's frame into Bullet's own work and the work around it.
struct InsideClock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point started;
    double seconds = 0;
    void attach(btDynamicsWorld* w) {
        w->setInternalTickCallback([](btDynamicsWorld* d, btScalar) { static_cast<InsideClock*>(d->getWorldUserInfo())->started = Clock::now(); }, this, true);
        w->setInternalTickCallback([](btDynamicsWorld* d, btScalar) {
            auto* c = static_cast<InsideClock*>(d->getWorldUserInfo());
            c->seconds += std::chrono::duration<double>(Clock::now() - c->started).count();
        }, this, false);
    }
};

// The plain reference: the engine scene's bodies and joints copied into bare Bullet.
class PlainWorld {
public:
    explicit PlainWorld(const std::vector<Rigidbody*>& bodies) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        addStatic(new btBoxShape(btVector3(30, 0.5f, 30)), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        for (Rigidbody* b : bodies) addBody(b);
        for (Rigidbody* b : bodies)
            if (auto* j = b->gameObject()->getComponent<ConfigurableJoint>()) addJoint(j);
    }
    ~PlainWorld() {
        for (auto& c : constraints_) world_.removeConstraint(c.get());
        for (auto& r : rigid_) world_.removeRigidBody(r.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }
    void step() { world_.stepSimulation(kStep, 0, kStep); }
    btDynamicsWorld* world() { return &world_; }
    int objects() const { return world_.getNumCollisionObjects(); }
    int manifolds() const { return dispatcher_.getNumManifolds(); }
    int joints() const { return int(constraints_.size()); }
    int iterations() { return world_.getSolverInfo().m_numIterations; }
    int awake() const {
        int n = 0;
        for (auto& r : rigid_) n += r->isActive();
        return n;
    }

private:
    void addStatic(btCollisionShape* s, const btTransform& t) {
        shapes_.emplace_back(s);
        statics_.push_back(std::make_unique<btCollisionObject>());
        statics_.back()->setCollisionShape(s);
        statics_.back()->setWorldTransform(t);
        statics_.back()->setUserIndex(-1);
        world_.addCollisionObject(statics_.back().get());
    }

    void addBody(Rigidbody* b) {
        Collider* c = b->attachedColliders().front();
        Vec3 s = c->worldScale();
        btCollisionShape* shape = nullptr;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) shape = new btBoxShape(bt(box->size() * s * 0.5f));
        if (auto* sph = dynamic_cast<SphereCollider*>(c)) shape = new btSphereShape(sph->radius() * std::max(s.x, std::max(s.y, s.z)));
        if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) shape = new btCapsuleShape(cap->radius(), std::max(0.f, cap->height() - 2 * cap->radius()));
        shapes_.emplace_back(shape);
        btVector3 inertia;
        shape->calculateLocalInertia(b->mass(), inertia);
        rigid_.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b->mass(), nullptr, shape, inertia)));
        btRigidBody* r = rigid_.back().get();
        r->setWorldTransform(btTransform(bt(c->worldRotation()), bt(c->worldCenter())));
        // The engine's settings for the same body: its angular drag as Bullet damping per
        // step, and its sleeping thresholds.
        float drag = float(1.0 - std::pow(1.0 / (1.0 + double(b->angularDrag()) * kStep), 1.0 / kStep));
        r->setDamping(0, drag);
        r->setSleepingThresholds(0.1f, 0.1f);
        Puppet* owner = b->gameObject()->getComponentInParent<Puppet>();
        r->setUserIndex(owner ? owner->instanceId() : -1);
        world_.addRigidBody(r);
        byBody_.push_back({b, r});
    }

    btRigidBody* find(Rigidbody* b) {
        for (auto& [e, r] : byBody_)
            if (e == b) return r;
        return nullptr;
    }

    void addJoint(ConfigurableJoint* j) {
        btRigidBody* a = find(j->getComponent<Rigidbody>());
        btRigidBody* b = find(j->connectedBody());
        if (!a || !b) return;
        Vec3 anchor = j->transform()->transformPoint(j->anchor());
        btTransform frame(bt(j->transform()->rotation() * j->frame()), bt(anchor));
        rows_.push_back(std::make_unique<SameRows>(j, a, b, frame));
        auto c = std::make_unique<JointConstraint>(*rows_.back(), *a, *b);
        world_.addConstraint(c.get(), true);
        constraints_.push_back(std::move(c));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    SameCharacterFilter filter_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> rigid_;
    std::vector<std::unique_ptr<SameRows>> rows_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<std::pair<Rigidbody*, btRigidBody*>> byBody_;
};

std::vector<Rigidbody*> buildLevel(int characters) {
    Log::setMinLevel(LogLevel::Warning);
    EngineConfig cfg;
    cfg.headless = true;
    Engine::init(cfg);
    Engine::resetRun();
    installPuppet();
    SceneManager::createScene("Bench");
    Time::setFixedDeltaTime(kStep);
    Random::seed(7);
    GameObject* ground = GameObject::create("Ground");
    ground->transform()->setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<BoxCollider>()->setSize(Vec3(60, 1, 60));
    // Rows of six, 2.5 m apart; a wider grid for a bigger crowd, all on the ground.
    const int columns = characters > 30 ? 12 : 6;
    for (int i = 0; i < characters; ++i) {
        GameObject* c = GameObject::create("Character");
        c->transform()->setPosition(Vec3((i % columns) * 2.5f - float(columns) * 1.25f + 1.5f, 0, (i / columns) * 2.5f - 5));
        HumanoidRig::build(c);
        Puppet* p = c->addComponent<Puppet>();
        p->setPinWeight(0);
        p->setMuscleWeight(0.3f);
    }
    for (int i = 0; i < kLooseBodies; ++i) {
        GameObject* g = GameObject::create("Loose");
        g->transform()->setPosition(Vec3(Random::range(-8.f, 8.f), Random::range(2.f, 10.f), Random::range(-8.f, 8.f)));
        if (i % 2)
            g->addComponent<BoxCollider>()->setSize(Vec3(0.4f));
        else
            g->addComponent<SphereCollider>()->setRadius(0.25f);
        g->addComponent<Rigidbody>()->setMass(2);
    }
    std::vector<Rigidbody*> all;
    SceneManager::forEachLoadedScene([&](Scene* s) {
        for (int i = 0; i < s->rootCount(); ++i) s->root(i)->getComponentsInChildren(all);
    });
    return all;
}

void BM_PhysicsStep(benchmark::State& state) {
    const int characters = int(state.range(0));
    std::vector<Rigidbody*> bodies = buildLevel(characters);
    PlainWorld plain(bodies);
    Engine::frame(kStep);  // puppets initiate before their first frame
    for (int i = 0; i < kWarmUpSteps; ++i) {
        Engine::frame(kStep);
        plain.step();
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, plainSeconds = 0;
    InsideClock engineInside, plainInside;
    engineInside.attach(PhysicsWorld::world());
    plainInside.attach(plain.world());
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::frame(kStep);
        auto t1 = Clock::now();
        plain.step();
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    double n = double(state.iterations());
    // Bodies still moving in each world: the two scenes should stay alike.
    int awake = 0;
    for (Rigidbody* b : bodies) awake += !b->isSleeping();
    state.counters["bodies"] = double(bodies.size());
    state.counters["engine_awake"] = awake;
    state.counters["bullet_awake"] = plain.awake();
    // The same objects and about the same touching pairs in both worlds.
    state.counters["engine_objects"] = PhysicsWorld::world()->getNumCollisionObjects();
    state.counters["bullet_objects"] = plain.objects();
    // The same joint rows and solver iterations on both sides.
    state.counters["engine_joints"] = double(PhysicsWorld::joints().size());
    state.counters["bullet_joints"] = plain.joints();
    state.counters["engine_iterations"] = PhysicsWorld::world()->getSolverInfo().m_numIterations;
    state.counters["bullet_iterations"] = plain.iterations();
    state.counters["engine_manifolds"] = PhysicsWorld::world()->getDispatcher()->getNumManifolds();
    state.counters["bullet_manifolds"] = plain.manifolds();
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["bullet_ms"] = plainSeconds / n * 1e3;
    state.counters["engine_in_bullet_ms"] = engineInside.seconds / n * 1e3;
    state.counters["bullet_in_bullet_ms"] = plainInside.seconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
    state.counters["goal_ratio"] = characters > 30 ? 1.20 : 1.10;
    Engine::resetRun();
}

// A fixed number of steps, so both worlds reach the same stage of the fall.
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(120)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
