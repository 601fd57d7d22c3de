#include "content/levels/set_piece_builder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "content/layers.h"
#include "content/levels/set_piece_kinds.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/progress/keys.h"
#include "game/vehicle/animal_sound.h"
#include "game/vehicle/car_horn.h"
#include "game/vehicle/play_audio.h"
#include "game/vehicle/play_fx.h"
#include "game/world/activate_rigid_body.h"
#include "game/world/animation_offset.h"
#include "game/world/animator_continuous.h"
#include "game/world/animator_single.h"
#include "game/world/bottle_crush.h"
#include "game/world/breakable_bridge.h"
#include "game/world/bridge_devide_reset.h"
#include "game/world/camera_offset.h"
#include "game/world/change_layer.h"
#include "game/world/coconut_crush.h"
#include "game/world/customize_animation.h"
#include "game/world/destroy.h"
#include "game/world/dual_pumpkin.h"
#include "game/world/moving_object.h"
#include "game/world/pipe_breaking.h"
#include "game/world/reset_anim.h"
#include "game/world/reset_ladder.h"
#include "game/world/reset_rigid_body.h"
#include "game/world/reset_rope.h"
#include "game/world/spawn_obstacle.h"
#include "game/world/statue_crush.h"
#include "game/world/stone_fall.h"
#include "game/world/unparent_objects.h"

namespace content {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::BodyType;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

using Interp = engine::AnimInterpolation;

// How far one link of a rope bridge bends, degrees.
constexpr float kRopeBend = 3.f;

// --- small makers ------------------------------------------------------------------------

SceneObject* Child(SceneObject& parent, const std::string& name, Vec2 at = {},
                   int layer = kSetPieceLayer) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    o->transform().SetLocalPosition({at.x, at.y, 0.f});
    o->layer = layer;
    return o;
}

engine::SpriteRenderer* Picture(SceneObject& o, const std::string& sprite, int order,
                                const char* layer = "SetPieces") {
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Get(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

engine::BoxCollider* Box(SceneObject& o, Vec2 size, Vec2 offset = {}, bool trigger = false) {
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
    return box;
}

/// A trigger the car's pickup collider passes: on the "Pickups" layer, so only the
/// player's car (the only one with its pickup collider on) meets it.
SceneObject* Trigger(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                     Vec2 offset) {
    SceneObject* o = Child(parent, name, at, kPickupsLayer);
    Box(*o, size, offset, true);
    return o;
}

engine::RigidBody* Body(SceneObject& o, BodyType type, float mass) {
    auto* rb = o.AddComponent<engine::RigidBody>();
    rb->SetBodyType(type);
    rb->SetMass(mass);
    return rb;
}

engine::AudioSource* Source(SceneObject& o, const std::string& clip) {
    auto* src = o.AddComponent<engine::AudioSource>();
    src->playOnAwake = false;
    src->clip = Sound(clip);
    src->SetVolume(std::min(1.f, static_cast<float>(game::Keys::CoinAudio.Get(3))));
    return src;
}

/// A one-shot road sound on a trigger object (played the first time the car passes).
void RoadSound(SceneObject& trigger, const std::string& clip) {
    Source(trigger, clip);
    trigger.AddComponent<game::PlayAudio>();
}

/// An effect that bursts once when its object is switched on (crush effects are).
SceneObject* Burst(SceneObject& parent, const std::string& sprite, int count, Vec2 at,
                   engine::MinMax speed, engine::MinMax size) {
    SceneObject* o = Child(parent, "CrushFX", at);
    auto* fx = o->AddComponent<engine::ParticleSystem>();
    fx->main.playOnAwake = true;
    fx->main.loop = false;
    fx->main.duration = 1.f;
    fx->main.startSpeed = speed;
    fx->main.startLifetime = {0.8f, 1.4f};
    fx->main.startSize = size;
    fx->main.gravityModifier = 1.f;
    fx->main.simulationSpace = engine::ParticleSpace::World;
    fx->emission.rateOverTime = 0;
    fx->emission.bursts = {engine::ParticleBurst{0.f, count, 1, 0.01f}};
    fx->shape.direction = 90;
    fx->shape.angle = 70;
    fx->shape.radius = 0.4f;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.start = Color::white();
    fx->colorOverLifetime.end = {1, 1, 1, 0};
    fx->texture = engine::Sprites::Get(sprite);
    fx->sortingLayerName = "Effects";
    o->SetActive(false);
    return o;
}

/// A zone that tells the camera code the car is at a big set piece.
void CameraZone(SceneObject& slot, const SetPieceKind& kind) {
    const float width = kind.before + kind.after;
    Trigger(slot, "CameraZone", {(kind.after - kind.before) * 0.5f, 0.f}, {width, 14.f}, {0.f, 6.f})
        ->AddComponent<game::CameraOffset>();
}

std::shared_ptr<AnimatorController> Controller(
    std::initializer_list<std::pair<const char*, engine::AnimatorParamType>> params) {
    auto c = std::make_shared<AnimatorController>();
    for (const auto& [name, type] : params) c->AddParameter(name, type);
    return c;
}

// --- the pieces ----------------------------------------------------------------------------

void Bottle(SceneObject& slot) {
    SceneObject* bottle = Trigger(slot, "Bottle", {}, {0.9f, 1.9f}, {0.f, 0.95f});
    Picture(*bottle, "bottle", 1);
    Source(*bottle, "glass_crush");
    auto* crush = bottle->AddComponent<game::BottleCrush>();
    crush->crushFX = Burst(*bottle, "bottle_shard", 14, {0.f, 1.f}, {2.f, 6.f}, {0.2f, 0.35f});
}

void Coconuts(SceneObject& slot) {
    SceneObject* heap = Trigger(slot, "Coconuts", {}, {1.6f, 1.4f}, {0.f, 0.7f});
    Source(*heap, "pumpkin_splat");
    auto* crush = heap->AddComponent<game::CoconutCrush>();
    const Vec2 at[] = {{-0.4f, 0.28f}, {0.32f, 0.28f}, {-0.04f, 0.76f}};
    for (int i = 0; i < 3; ++i)
        crush->coconuts.emplace_back(
            Picture(*Child(*heap, "Coconut" + std::to_string(i), at[i]), "coconut", 1 + i));
    crush->crushFX = Burst(*heap, "coconut_half", 6, {0.f, 0.5f}, {2.f, 5.f}, {0.3f, 0.45f});
}

game::CoconutCrush* Pumpkin(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject* p = Child(parent, name, at, kPickupsLayer);
    auto* trigger = p->AddComponent<engine::CircleCollider>();
    trigger->SetRadius(0.45f);
    trigger->SetTrigger(true);
    Source(*p, "pumpkin_splat");
    auto* crush = p->AddComponent<game::CoconutCrush>();
    crush->coconuts.emplace_back(Picture(*p, "pumpkin", 2));
    crush->crushFX = Burst(*p, "pumpkin_piece", 8, {}, {2.f, 5.f}, {0.25f, 0.4f});
    return crush;
}

void Pumpkins(SceneObject& slot) {
    SceneObject* log = Trigger(slot, "Log", {}, {3.6f, 1.2f}, {0.f, 0.6f});
    SceneObject* wood = Child(*log, "Wood", {0.f, 0.2f});
    wood->transform().SetLocalScale({1.8f, 1.1f, 1.f});
    Picture(*wood, "bridge_plank", 1);
    auto* pumpkins = log->AddComponent<game::DualPumpkin>();
    pumpkins->crushPumpkin = Pumpkin(*log, "PumpkinCrush", {-1.4f, 0.86f});
    game::CoconutCrush* thrown = Pumpkin(*log, "PumpkinThrow", {1.4f, 0.86f});
    pumpkins->throwPumpkin = thrown;
    // It rests on the log without weight; the throw sends it up and it bursts on the way,
    // so it never lies on the road.
    auto* rb = Body(thrown->gameObject(), BodyType::Dynamic, 0.5f);
    rb->SetGravityScale(0);
    // The thrown pumpkin is laid back on the log when the piece comes back.
    log->AddComponent<game::ResetRigidBody>()->rigidBodyParts = {rb};
}

void Statue(SceneObject& slot) {
    SceneObject* statue = Child(slot, "Statue");
    Picture(*statue, "statue", 1);
    auto* rb = Body(*statue, BodyType::Dynamic, 6.f);
    rb->SetAngularDrag(0.5f);
    Box(*statue, {1.1f, 2.5f}, {0.f, 1.25f});
    // Above the plinth's foot, so standing on the road it does not touch the ground.
    Box(*statue, {1.3f, 2.f}, {0.f, 1.5f}, true);
    RoadSound(*statue, "stone_crumble");
    auto* crush = statue->AddComponent<game::StatueCrush>();
    crush->crushFX = Burst(*statue, "statue_piece", 12, {0.f, 1.4f}, {2.f, 5.f}, {0.3f, 0.45f});
}

std::shared_ptr<AnimatorController> TruckController() {
    auto c = Controller({{"COME", engine::AnimatorParamType::Bool}});
    auto init = std::make_shared<AnimationClip>("Init");
    init->KeyPosition("Body", 0, {0.f, 0.5f})
        .KeyScale("Body", 0, {1, 1})
        .KeyAlpha("Body", 0, 1)
        .KeyActive("Body", 0, true)
        .KeyRotation("Body/WheelBack", 0, 0)
        .KeyRotation("Body/WheelFront", 0, 0);
    auto drive = std::make_shared<AnimationClip>("Drive");
    drive->KeyActive("Body", 0, true)
        .KeyPosition("Body", 0, {0.f, 0.5f}, Interp::Smooth)
        .KeyPosition("Body", 3.f, {32.f, 3.f})
        .KeyScale("Body", 0, {1, 1})
        .KeyScale("Body", 3.f, {0.45f, 0.45f})
        .KeyAlpha("Body", 2.4f, 1)
        .KeyAlpha("Body", 3.f, 0)
        .KeyActive("Body", 3.f, false)
        .KeyRotation("Body/WheelBack", 0, 0)
        .KeyRotation("Body/WheelBack", 3.f, -1440)
        .KeyRotation("Body/WheelFront", 0, 0)
        .KeyRotation("Body/WheelFront", 3.f, -1440);
    c->AddState("Init", init);
    c->AddState("Come", drive);
    c->AddTransition("Init", "Come").When("COME", engine::ConditionMode::If);
    return c;
}

void Truck(SceneObject& slot) {
    SceneObject* truck = Child(slot, "Truck", {6.f, 0.f});
    auto* animator = truck->AddComponent<engine::Animator>();
    animator->SetController(TruckController());
    truck->AddComponent<game::UnparentObjects>()->parentObject = &slot.transform();
    truck->AddComponent<game::ResetAnim>()->movingObjectAnim = animator;
    SceneObject* body = Child(*truck, "Body", {0.f, 0.5f});
    Picture(*body, "truck", -3);
    for (auto [name, x] : {std::pair{"WheelBack", -1.13f}, std::pair{"WheelFront", 1.13f}})
        Picture(*Child(*body, name, {x, 0.02f}), "truck_wheel", -2);

    SceneObject* trigger = Trigger(slot, "TruckTrigger", {-5.f, 0.f}, {2.f, 4.f}, {0.f, 2.f});
    auto* trucks = trigger->AddComponent<game::CustomizeAnimation>();
    trucks->animatorData = {animator};
    trucks->collisionComponent = trigger->GetComponent<engine::BoxCollider>();
    trigger->AddComponent<game::PlayFX>()->clip = Sound("truck_drive");
    trigger->AddComponent<game::CarHorn>();
}

std::shared_ptr<AnimatorController> IdleController() {
    auto c = Controller({});
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    idle->KeyScale("", 0, {1, 1}, Interp::Smooth)
        .KeyScale("", 0.7f, {1.f, 1.05f}, Interp::Smooth)
        .KeyScale("", 1.4f, {1, 1});
    c->AddState("Idle", idle);
    return c;
}

void Animal(SceneObject& slot, int level) {
    static const char* const kAnimals[] = {"animal_cow", "animal_dog", "animal_deer",
                                           "animal_bear"};
    SceneObject* animal = Child(slot, "Animal", {0.f, 0.f});
    Picture(*animal, kAnimals[std::clamp(level, 0, 3)], -2);
    animal->AddComponent<engine::Animator>()->SetController(IdleController());
    animal->AddComponent<game::AnimationOffset>();
    Trigger(slot, "AnimalTrigger", {}, {2.f, 5.f}, {0.f, 2.5f})->AddComponent<game::AnimalSound>();
}

void Bridge(SceneObject& slot, const SetPieceKind& kind) {
    const float half = kind.gapHalf;
    // The trigger covers the far half: the planks fall a second after the car reached the
    // middle, behind a car that keeps going.
    SceneObject* bridge = Trigger(slot, "Bridge", {}, {half, 4.f}, {half * 0.5f, 2.f});
    RoadSound(*bridge, "wood_snap");
    auto* breakable = bridge->AddComponent<game::BreakableBridge>();
    const int planks = static_cast<int>(half);  // 2 m planks
    for (int i = 0; i < planks; ++i) {
        SceneObject* plank =
            Child(*bridge, "Plank" + std::to_string(i), {-half + 1.f + 2.f * i, -0.1875f});
        Picture(*plank, "bridge_plank", 2);
        breakable->bridgeParts.emplace_back(Body(*plank, BodyType::Kinematic, 4.f));
        Box(*plank, {1.96f, 0.375f})->SetMaterial({0.8f, 0.f});
    }
    for (float x : {-half - 0.1f, half + 0.1f})
        Picture(*Child(slot, x < 0 ? "PostLeft" : "PostRight", {x, -2.f}), "bridge_post", 1);
}

void Fence(SceneObject& slot) {
    SceneObject* fence = Trigger(slot, "Fence", {}, {5.f, 3.f}, {-2.5f, 1.5f});
    RoadSound(*fence, "wood_snap");
    auto* parts = fence->AddComponent<game::ActivateRigidBody>();
    // On the player's layer: computer cars pass through the standing fence instead of
    // stopping at it; the player's car smashes it. Each part the car touches counts as
    // ground for a while (ChangeLayer), so a car riding over the broken rails is on the
    // ground, not in the air.
    for (float x : {0.3f, 2.1f}) {
        SceneObject* post = Child(*fence, "Post", {x, 0.f}, kPlayerLayer);
        post->transform().SetLocalScale({1.f, 0.8f, 1.f});
        Picture(*post, "bridge_post", 1);
        parts->rigidBodyParts.emplace_back(Body(*post, BodyType::Kinematic, 1.5f));
        Box(*post, {0.3f, 2.f}, {0.f, 1.f});
        post->AddComponent<game::ChangeLayer>();
    }
    for (float y : {0.55f, 1.2f}) {
        SceneObject* rail = Child(*fence, "Rail", {1.2f, y}, kPlayerLayer);
        Picture(*rail, "bridge_plank", 2);
        parts->rigidBodyParts.emplace_back(Body(*rail, BodyType::Kinematic, 1.f));
        Box(*rail, {1.9f, 0.3f});
        rail->AddComponent<game::ChangeLayer>();
    }
}

void StoneLedge(SceneObject& slot) {
    SceneObject* trigger = Trigger(slot, "StoneTrigger", {}, {2.f, 6.f}, {0.f, 3.f});
    RoadSound(*trigger, "stone_crumble");
    auto* fall = trigger->AddComponent<game::StoneFall>();
    // A rock pillar behind the road holds the stone.
    SceneObject* pillar = Child(slot, "Pillar", {8.4f, -0.6f});
    pillar->transform().SetLocalScale({1.7f, 4.6f, 1.f});
    Picture(*pillar, "rocks", 0, "Default");
    SceneObject* stone = Child(slot, "Stone", {7.6f, 7.5f});
    Picture(*stone, "stone", 2);
    fall->rigidStone = Body(*stone, BodyType::Static, 15.f);
    auto* round = stone->AddComponent<engine::CircleCollider>();
    round->SetRadius(0.56f);
    round->SetMaterial({0.7f, 0.1f});
}

void Pipe(SceneObject& slot) {
    SceneObject* trigger = Trigger(slot, "PipeTrigger", {-1.f, 0.f}, {2.f, 6.f}, {0.f, 3.f});
    auto* breaking = trigger->AddComponent<game::PipeBreaking>();
    SceneObject* pipe = Child(slot, "Pipe", {1.f, 5.6f});
    Picture(*pipe, "pipe", 2);
    auto* rb = Body(*pipe, BodyType::Static, 8.f);
    rb->SetAngularDrag(0.3f);
    Box(*pipe, {4.f, 0.5f});
    auto* hinge = pipe->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({2.f, 0.f});  // its right end
    breaking->rigidPipe = rb;
    breaking->pipeHinge = hinge;
    for (float x : {-1.f, 3.f}) Picture(*Child(slot, "Bracket", {x, 5.8f}), "bridge_post", 1);
    SceneObject* overhang = Child(slot, "Overhang", {1.f, 7.4f});
    overhang->transform().SetLocalScale({2.8f, 0.9f, 1.f});
    Picture(*overhang, "rocks", 0, "Default");
}

void Ladder(SceneObject& slot) {
    SceneObject* set = Child(slot, "HangingLadder");
    SceneObject* beam = Child(*set, "Beam", {0.f, 4.75f});
    beam->transform().SetLocalRotation(90);
    Picture(*beam, "bridge_post", 1);
    auto* beamBody = Body(*beam, BodyType::Static, 1.f);
    SceneObject* overhang = Child(*set, "Overhang", {0.f, 4.6f});
    overhang->transform().SetLocalScale({1.6f, 0.9f, 1.f});
    Picture(*overhang, "rocks", 0, "Default");
    SceneObject* ladder = Child(*set, "Ladder", {0.f, 2.75f});
    Picture(*ladder, "ladder", 2);
    auto* rb = Body(*ladder, BodyType::Static, 3.f);
    rb->SetAngularDrag(1.f);
    Box(*ladder, {0.5f, 4.f});
    auto* hinge = ladder->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({0.f, 2.f});
    hinge->SetConnectedBody(beamBody);
    // It swings up ahead of a car that pushes it, but not back towards the road behind: a
    // ladder swinging back (after a rival knocked it) would come down on the next car as a
    // strut from the beam to its roof and hold it there.
    hinge->SetUseLimits(true);
    hinge->SetLimits({-85.f, 5.f});
    set->AddComponent<game::ResetLadder>()->rigidLadder = rb;
}

void SplittingBridge(SceneObject& slot, const SetPieceKind& kind) {
    const float half = kind.gapHalf;
    // The trigger is the road just past the far post: the leaves part behind a car that
    // got over (its wheels are near the far pin by then), and wait open for one that turns.
    SceneObject* bridge = Trigger(slot, "Bridge", {}, {2.f, 4.f}, {half + 1.5f, 2.f});
    RoadSound(*bridge, "wood_snap");
    auto* split = bridge->AddComponent<game::BridgeDevideReset>();
    engine::RigidBody* leaves[2];
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.f : 1.f;
        SceneObject* leaf =
            Child(*bridge, side == 0 ? "LeafLeft" : "LeafRight", {sign * half * 0.5f, -0.2f});
        SceneObject* wood = Child(*leaf, "Wood");
        wood->transform().SetLocalScale({half / 2.f, 1.07f, 1.f});
        Picture(*wood, "bridge_plank", 2);
        leaves[side] = Body(*leaf, BodyType::Dynamic, 10.f);
        Box(*leaf, {half, 0.4f})->SetMaterial({0.8f, 0.f});
        split->bridgeParts.emplace_back(leaves[side]);
        // The post at the road's edge holds its leaf on a hinge that only lets it swing down.
        SceneObject* post =
            Child(*bridge, side == 0 ? "PostLeft" : "PostRight", {sign * half, -0.2f});
        Picture(*Child(*post, "Picture", {sign * 0.1f, -2.f}), "bridge_post", 1);
        Body(*post, BodyType::Static, 1.f);
        auto* pin = post->AddComponent<engine::HingeJoint>();
        pin->SetConnectedBody(leaves[side]);
        pin->SetUseLimits(true);
        pin->SetLimits(side == 0 ? engine::JointAngleLimits{-80.f, 0.f}
                                 : engine::JointAngleLimits{0.f, 80.f});
    }
    auto* middle = leaves[0]->gameObject().AddComponent<engine::HingeJoint>();
    middle->SetAnchor({half * 0.5f, 0.f});
    middle->SetConnectedBody(leaves[1]);
    split->breakablepart = &leaves[0]->gameObject();
}

/// A hanging thing's swing, ±12° about its hook.
std::shared_ptr<AnimatorController> SwingController() {
    auto c = Controller({});
    auto swing = std::make_shared<AnimationClip>("Swing", true);
    swing->KeyRotation("", 0, 0, Interp::Smooth)
        .KeyRotation("", 0.45f, 12, Interp::Smooth)
        .KeyRotation("", 1.35f, -12, Interp::Smooth)
        .KeyRotation("", 1.8f, 0);
    c->AddState("Swing", swing);
    return c;
}

/// A rope bridge's links bend a few degrees each: it sags and sways under a car but does not
/// fold into a trough that a car cannot climb out of.
void Stiffen(engine::HingeJoint& link) {
    link.SetUseLimits(true);
    link.SetLimits({-kRopeBend, kRopeBend});
}

void RopeBridge(SceneObject& slot, const SetPieceKind& kind) {
    const float half = kind.gapHalf;
    SceneObject* set = Child(slot, "RopeBridge");
    SceneObject* bridge = Child(*set, "Bridge");
    SceneObject* posts[2];
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -half - 0.1f : half + 0.1f;
        posts[side] = Child(*bridge, side == 0 ? "PostLeft" : "PostRight", {x, -0.15f});
        Picture(*Child(*posts[side], "Picture", {0.f, -1.85f}), "bridge_post", 1);
        Body(*posts[side], BodyType::Static, 1.f);
    }
    const int planks = static_cast<int>(2.f * half);  // 1 m planks
    engine::RigidBody* previous = nullptr;
    for (int i = 0; i < planks; ++i) {
        SceneObject* plank =
            Child(*bridge, "Plank" + std::to_string(i), {-half + 0.5f + 1.f * i, -0.15f});
        Picture(*plank, "rope_plank", 2);
        auto* rb = Body(*plank, BodyType::Dynamic, 6.f);
        rb->SetDrag(0.5f);  // a rope bridge settles instead of bouncing on
        rb->SetAngularDrag(1.f);
        Box(*plank, {1.f, 0.3f})->SetMaterial({0.9f, 0.f});
        auto* link = previous ? previous->gameObject().AddComponent<engine::HingeJoint>()
                              : posts[0]->AddComponent<engine::HingeJoint>();
        link->SetAnchor(previous ? Vec2{0.5f, 0.f} : Vec2{0.1f, 0.f});
        link->SetConnectedBody(rb);
        Stiffen(*link);
        previous = rb;
    }
    if (previous) {
        auto* last = previous->gameObject().AddComponent<engine::HingeJoint>();
        last->SetAnchor({0.5f, 0.f});
        last->SetConnectedBody(posts[1]->GetComponent<engine::RigidBody>());
        Stiffen(*last);
    }
    set->AddComponent<game::ResetRope>()->Bridge = bridge;
    // A lantern on a pole at the near end hangs still until a car rolls onto the planks,
    // then swings for as long as the bridge is in play (AnimatorContinuous on each plank).
    SceneObject* pole = Child(*set, "LanternPole", {-half - 1.2f, 0.f});
    pole->transform().SetLocalScale({1.f, 1.6f, 1.f});
    Picture(*pole, "bridge_post", 1);
    SceneObject* arm = Child(*set, "LanternArm", {-half - 0.9f, 3.05f});
    arm->transform().SetLocalScale({0.3f, 0.5f, 1.f});
    Picture(*arm, "bridge_plank", 2);
    SceneObject* lantern = Child(*set, "Lantern", {-half - 0.7f, 3.05f});
    Picture(*lantern, "cave_lamp", 2);
    auto* swing = lantern->AddComponent<engine::Animator>();
    swing->SetController(SwingController());
    for (engine::Transform* link : bridge->transform().children())
        if (link->gameObject().name.rfind("Plank", 0) == 0)
            link->gameObject().AddComponent<game::AnimatorContinuous>()->animator = swing;
    RoadSound(*Trigger(slot, "RopeCreak", {-half, 0.f}, {2.f, 4.f}, {0.f, 2.f}), "rope_creak");
}

std::shared_ptr<AnimatorController> TrapController() {
    auto c = Controller({{"COME", engine::AnimatorParamType::Trigger}});
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->KeyRotation("Arm", 0, 0).KeyScale("Spring", 0, {1, 1});
    auto spring = std::make_shared<AnimationClip>("Spring");
    spring->KeyRotation("Arm", 0, 0)
        .KeyRotation("Arm", 0.1f, 55)
        .KeyRotation("Arm", 0.7f, 0)
        .KeyScale("Spring", 0, {1, 1})
        .KeyScale("Spring", 0.1f, {1.f, 1.8f})
        .KeyScale("Spring", 0.7f, {1, 1});
    c->AddState("Idle", idle);
    c->AddState("Spring", spring);
    c->AddTransition("Idle", "Spring").When("COME", engine::ConditionMode::If);
    c->AddTransition("Spring", "Idle").AfterExitTime(1.f);
    return c;
}

void Trap(SceneObject& slot, const SetPieceKind& kind) {
    SceneObject* trap = Trigger(slot, "Trap", {}, {2.f, 2.f}, {0.f, 1.f});
    Picture(*Child(*trap, "Base"), "trap_base", 1);
    Picture(*Child(*trap, "Spring", {0.3f, 0.1f}), "trap_spring", 0);
    Picture(*Child(*trap, "Arm", {-0.95f, 0.3f}), "trap_arm", 2);
    auto* animator = trap->AddComponent<engine::Animator>();
    animator->SetController(TrapController());
    Source(*trap, "spring_boing");
    trap->AddComponent<game::AnimatorSingle>()->trapAnimator = animator;
    CameraZone(slot, kind);
}

std::shared_ptr<AnimatorController> PlatformController(Vec2 from, Vec2 to) {
    auto c = Controller({{"GO", engine::AnimatorParamType::Bool}});
    auto init = std::make_shared<AnimationClip>("Init");
    init->KeyPosition("", 0, from).KeyActive("Block", 0, false);
    auto go = std::make_shared<AnimationClip>("Go");
    go->KeyPosition("", 0, from, Interp::Smooth)
        .KeyPosition("", 3.5f, to)
        .KeyActive("Block", 0, true)
        .KeyActive("Block", 3.6f, false);
    c->AddState("Init", init);
    c->AddState("Go", go);
    c->AddTransition("Init", "Go").When("GO", engine::ConditionMode::If);
    return c;
}

void MovingPlatform(SceneObject& slot, const SetPieceKind& kind) {
    const float half = kind.gapHalf, length = 8.f;
    // At rest the platform meets the road before the gap; the ride takes it to the far side.
    const Vec2 from{-half + length * 0.5f, -0.28f}, to{half - length * 0.5f, -0.28f};
    SceneObject* platform = Child(slot, "MovingPlatform", from);
    Body(*platform, BodyType::Kinematic, 20.f);
    auto* animator = platform->AddComponent<engine::Animator>();
    animator->SetController(PlatformController(from, to));
    SceneObject* deck = Child(*platform, "Deck");
    deck->transform().SetLocalScale({length / 4.f, 1.f, 1.f});
    Picture(*deck, "moving_platform", 2);
    Box(*Child(*platform, "DeckNear", {-length * 0.25f, 0.f}), {length * 0.5f, 0.56f})
        ->SetMaterial({0.9f, 0.f});
    // The ride starts when a front wheel reaches the far half: the whole car is on board.
    SceneObject* far = Child(*platform, "DeckFar", {length * 0.25f, 0.f});
    Box(*far, {length * 0.5f, 0.56f})->SetMaterial({0.9f, 0.f});
    SceneObject* block = Child(*platform, "Block");
    Box(*block, {0.3f, 1.6f}, {length * 0.5f + 0.1f, 1.f});
    Box(*block, {0.3f, 1.6f}, {-length * 0.5f - 0.1f, 1.f});
    auto* ride = far->AddComponent<game::MovingObject>();
    ride->moveAnim = animator;
    ride->blockCollision = block;
    CameraZone(slot, kind);
}

void Rockfall(SceneObject& slot) {
    SceneObject* trigger = Trigger(slot, "Rockfall", {}, {2.f, 6.f}, {0.f, 3.f});
    RoadSound(*trigger, "stone_crumble");
    SceneObject* from = Child(slot, "SpawnPoint", {26.f, 9.f});
    auto* spawner = trigger->AddComponent<game::SpawnObstacle>();
    spawner->spawnObject = FallingRockTemplate();
    spawner->spawnPoint = &from->transform();
    SceneObject* cliff = Child(slot, "Cliff", {27.f, -0.5f});
    cliff->transform().SetLocalScale({2.2f, 5.4f, 1.f});
    Picture(*cliff, "rocks", 0, "Default");
}

}  // namespace

engine::Template FallingRockTemplate() {
    return {"FallingRock", [](SceneObject& root) {
                root.layer = kSetPieceLayer;
                Picture(root, "stone", 2);
                auto* rb = Body(root, BodyType::Dynamic, 10.f);
                rb->SetAngularDrag(0.5f);
                auto* round = root.AddComponent<engine::CircleCollider>();
                round->SetRadius(0.56f);
                round->SetMaterial({0.6f, 0.1f});
                root.AddComponent<game::Destroy>();
            }};
}

bool BuildSetPiece(const SetPieceSlot& slot, int level) {
    SceneObject* o = slot.object.get();
    const SetPieceKind* kind = FindSetPieceKind(slot.kind);
    if (!o || !kind) {
        engine::Log::Warning(engine::Str("BuildSetPiece: no set piece of kind '", slot.kind,
                                         "'; the slot stays empty"));
        return false;
    }
    const std::string& k = slot.kind;
    if (k == "bottle")
        Bottle(*o);
    else if (k == "coconut")
        Coconuts(*o);
    else if (k == "pumpkin")
        Pumpkins(*o);
    else if (k == "statue")
        Statue(*o);
    else if (k == "truck")
        Truck(*o);
    else if (k == "animal")
        Animal(*o, level);
    else if (k == "bridge")
        Bridge(*o, *kind), CameraZone(*o, *kind);
    else if (k == "fence")
        Fence(*o);
    else if (k == "stoneFall")
        StoneLedge(*o);
    else if (k == "pipe")
        Pipe(*o);
    else if (k == "ladder")
        Ladder(*o);
    else if (k == "bridgeDevide")
        SplittingBridge(*o, *kind), CameraZone(*o, *kind);
    else if (k == "rockfall")
        Rockfall(*o);
    else if (k == "trap")
        Trap(*o, *kind);
    else if (k == "rope")
        RopeBridge(*o, *kind), CameraZone(*o, *kind);
    else if (k == "movingPlatform")
        MovingPlatform(*o, *kind);
    return true;
}

}  // namespace content
