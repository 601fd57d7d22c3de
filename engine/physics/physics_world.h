#pragma once
// The one Box2D world behind every RigidBody, Collider and Joint, and the fixed step that
// the frame loop drives.
//
// One step (FramePhase::PhysicsStep hook, after the OnPhysicsStep callbacks):
//   1. Sync: pending bodies, fixtures and joints are created; static and kinematic bodies
//      (and body-less colliders) whose transform or an ancestor moved are put there; a
//      dynamic body whose transform was moved by code is put there too (velocity kept).
//   2. b2World::Step(dt, velocityIterations, positionIterations).
//   3. Write-back, parents before children: every awake dynamic body, and every kinematic
//      body that moves by its velocity, writes its pose into its transform, whatever its
//      parent. Static bodies and still kinematic bodies keep following their transform.
//   4. Contacts that began or ended during the step are dispatched (see Collider). No game
//      code ever runs inside Box2D: its listeners only record.
//
// Units: metres, kilograms, seconds; angles in degrees at every public API, radians
// inside Box2D (converted here at the edge, see ToRadians).

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"

class b2World;
class b2Body;

namespace engine {

class RigidBody;
class Collider;
class Joint;
class ContactRecorder;

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates the Box2D world and registers the step with the frame loop. Idempotent; the
    /// first physics component that needs the world calls it.
    void Init();
    /// Unregisters the step and frees the Box2D world. Components still alive lose their
    /// bodies, fixtures and joints (no callbacks) and get them back after the next Init.
    void Shutdown();
    /// Shutdown, defaults back (gravity, iterations, layer matrix), Init: a fresh world.
    void Reset();
    bool initialized() const { return world_ != nullptr; }

    /// One fixed step of `dt` seconds, as described above.
    void Step(float dt);
    /// Brings Box2D up to date with the scene now (step 1 above). Queries call it first.
    /// Within one physics step (the OnPhysicsStep calls, then the step's own Sync) a Sync
    /// after which no transform moved and no physics component changed does nothing: every
    /// car's ground ray would otherwise walk every body, collider and joint. Moves of
    /// transforms with no physics on or below them (HUD needles, sprites) do not count. The
    /// first Sync of every step walks them all (layers and other plain fields set between
    /// steps).
    void Sync();

    /// Solver iterations per step (Box2D's testbed values).
    int velocityIterations = 8;
    int positionIterations = 3;

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);

    /// The collision matrix: bit b of row a is set when layers a and b collide.
    uint32_t LayerMask(int layer) const;
    void SetLayersCollide(int a, int b, bool collide);

    /// The Box2D world, for tests and benchmarks (engine code only; game code never
    /// includes Box2D). Null before Init.
    b2World* b2() const { return world_.get(); }

    /// Degrees → radians at the API edge. Divides by the factor that ToDegrees multiplies
    /// by, so a value read and written back keeps its bits far more often than with a
    /// multiply (about 91% against 27% of floats).
    static float ToRadians(float degrees) { return degrees / kRad2Deg; }
    static float ToDegrees(float radians) { return radians * kRad2Deg; }

    // --- engine-internal (the physics components) ---
    static bool Alive();
    /// A body, collider or joint changed in a way the next Sync must see (created, switched
    /// on or off, reshaped, re-typed, its mass or joint settings changed).
    static void MarkChanged() { ++changes_; }
    /// A body, collider or joint was switched on or off (or came or went): the lists of the
    /// ones that are on are made again at the next Sync.
    static void MarkSwitched() {
        ++switches_;
        ++changes_;
    }
    /// Registers and unregisters the physics components (OnEnabled / OnDestroyed). A
    /// destructor that unregisters passes counted = false: its transform may be gone.
    void Add(RigidBody* body);
    void Remove(RigidBody* body, bool counted = true);
    void Add(Collider* collider);
    void Remove(Collider* collider, bool counted = true);
    void Add(Joint* joint);
    void Remove(Joint* joint, bool counted = true);
    /// `body` (registered) has a mass to apply at the next Sync.
    void MassToApply(RigidBody* body) { massToApply_.push_back(body); }
    /// Every collider looks for its body again at the next Sync (a body came or went).
    void ReResolveColliders();
    /// Colliders whose fixtures are on `body`'s b2Body.
    std::vector<Collider*> CollidersOn(const RigidBody& body) const;
    /// Dispatches recorded contact events now, unless Box2D is stepping, a dispatch is
    /// already running (it picks them up) or a Sync is in progress (it flushes after).
    void FlushContacts();
    /// A static body at the origin for joints without a connected body.
    b2Body* GroundBody();
    /// Writes the physics pose of dynamic bodies below `root` back into their transforms
    /// (after code moved `root`, its dynamic descendants stay where physics has them).
    void RestoreDynamicDescendants(const RigidBody& root);

  private:
    PhysicsWorld();
    void WriteBack();
    void Dispatch();
    void Refilter(int layerA, int layerB);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    b2Body* ground_ = nullptr;
    int hook_ = 0;
    Vec2 gravity_{0, -9.81f};
    std::array<uint32_t, 32> layerMasks_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    /// The ones of them that are on (life().on), in the same order, as of switches_ ==
    /// listedAt_: a Sync visits only these (a race holds hundreds that are off, the grid's
    /// hidden pool).
    std::vector<RigidBody*> onBodies_;
    std::vector<Collider*> onColliders_;
    std::vector<Joint*> onJoints_;
    unsigned long long listedAt_ = ~0ull;
    /// Bodies marked with a mass to apply since the last Sync (each applies its own mass,
    /// so the order is of no matter); one whose mark was dropped since is passed over.
    std::vector<RigidBody*> massToApply_;
    static inline unsigned long long switches_ = 0;
    void ListSwitchedOn();
    std::vector<RigidBody*> order_;  ///< write-back order, parents first, bodies that are on
    std::vector<std::pair<int, RigidBody*>> keyed_;
    /// The stamps order_ was sorted under: re-sorted only when bodies or parents change.
    unsigned long long orderChanges_ = ~0ull, orderHierarchy_ = ~0ull;
    /// The stamps of the last Sync that may be skipped (see Sync); ~0: the next one walks.
    unsigned long long syncedMoves_ = ~0ull, syncedChanges_ = ~0ull;
    static inline unsigned long long changes_ = 0;
    int syncDepth_ = 0;
    bool dispatching_ = false;
};

}  // namespace engine
