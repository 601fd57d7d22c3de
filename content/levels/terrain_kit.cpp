/*
 * Turns one piece of level data into a tree of scene objects: the drivable ground, its pictures,
 * pickups, hazards, zones and signs. BuildRoadPiece is the entry for road pieces: it places a root
 * at the piece's offset, then hands a "RoadObjects" child to the helpers, which position things in
 * the piece's own coordinates. With TerrainArt::pictures off, the helpers leave out the visible
 * parts of a road piece but still build colliders, triggers and game components. Set-piece slots
 * are left as empty objects and reported to the caller for filling. BuildBackgroundPiece makes the
 * simpler scenery strips, which have no collider.
 */
#include "content/levels/terrain_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/layers.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/chain_collider.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/death_reason.h"
#include "game/world/activate_particle.h"
#include "game/world/activate_underground.h"
#include "game/world/destroy_object.h"
#include "game/world/ground_piece.h"
#include "game/world/milestone_value_calculate.h"
#include "game/world/particle_spawner.h"
#include "game/world/robot.h"
#include "game/world/score_item.h"
#include "game/world/set_mile_stone_value.h"
#include "game/world/shader_float_animator.h"

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

namespace {

// The ground fill reaches this far below the lowest point of the surface.
constexpr float kFillDepth = 40.f;
// Ground textures repeat every 4 m; the surface strip is 0.875 m high with the road line
// at 3/4 of its height.
constexpr Vec2 kFillTile{4.f, 4.f};
constexpr float kEdgeWidth = 0.875f, kEdgeBelow = 0.75f, kEdgeTile = 4.f;
// The cave roof stands this far above the highest road point of an underground piece.
constexpr float kCaveHeight = 9.f;
// Tints the cave roof mesh, which is given no sprite.
constexpr engine::Color kCaveRock{0.16f, 0.12f, 0.1f, 1.f};

// The position is local to the parent. Group objects are left at the origin, so piece coordinates
// can be passed straight through them; under an object that has been moved, such as a hazard zone,
// the caller must subtract that object's position first.
SceneObject* Child(Transform& parent, const std::string& name, Vec2 at = {}) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition({at.x, at.y, 0.f});
    return o;
}

// Returns null when the art has no pictures, so a caller that goes on to set the draw mode, size
// or colour has to test the result. The sprite is not even looked up in that case.
engine::SpriteRenderer* Picture(SceneObject& o, const TerrainArt& art, const std::string& sprite,
                                const char* layer, int order = 0) {
    if (!art.pictures) return nullptr;
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Get(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Only the size is set, so callers place the object at the middle of the area they want covered. A
// box standing on the road therefore needs its object raised by half the box height.
engine::BoxCollider* Box(SceneObject& o, Vec2 size, bool trigger) {
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

/// A road-side board with a label on its cream plate (a world-space canvas: one UI unit
/// is one board pixel).
engine::Text* Board(SceneObject& board, const std::string& canvasName, const std::string& labelName,
                    const TerrainArt& art) {
    Picture(board, art, "checkpoint_board", "SetPieces", 1);
    SceneObject* canvas = Child(board.transform(), canvasName, {0.f, 1.17f});
    // At 1/128 m per unit, the 200 by 92 plate below comes to about 1.56 by 0.72 m.
    canvas->transform().SetLocalScale({1.f / 128.f, 1.f / 128.f, 1.f});
    if (art.pictures) {
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->renderMode = engine::CanvasRenderMode::WorldSpace;
        c->sortingLayerName = "SetPieces";
        c->sortingOrder = 2;
        canvas->AddComponent<engine::RectTransform>()->sizeDelta = {200.f, 92.f};
    }
    SceneObject* label = Child(canvas->transform(), labelName);
    if (art.pictures) label->AddComponent<engine::RectTransform>()->sizeDelta = {200.f, 92.f};
    // The text is added even without pictures, because game components such as SetMileStoneValue
    // and MilestoneValueCalculate are handed a pointer to it.
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 56.f;
    text->fontStyle = engine::FontStyle::Bold;
    text->color = engine::Color::Hex(0x5a3a1a);
    text->wrap = false;
    return text;
}

// Builds the whole checkpoint group whether or not the piece has a checkpoint, and hides it at the
// end when there is none. The returned text is the board's label, which BuildRoadPiece passes on
// to the milestone component.
engine::Text* BuildCheckpoint(Transform& roadObjects, const PieceData& piece, float width,
                              const TerrainArt& art) {
    SceneObject* group = Child(roadObjects, "HightScore");
    const float cx = piece.checkpointX;
    const float ground = piece.HeightAt(cx);

    SceneObject* flag = Child(group->transform(), "Flag", {cx, ground});
    Picture(*flag, art, "checkpoint_flag", "SetPieces", 2);

    // The board stands 2.6 m before the flag and takes the road height at its own x, so that it
    // meets the ground on a slope too.
    SceneObject* mt = Child(group->transform(), "Mt", {cx - 2.6f, piece.HeightAt(cx - 2.6f)});
    engine::Text* text = Board(*mt, "CanvasCheckPoint", "TextCheckPoint", art);
    if (piece.checkpoint) text->SetText(piece.checkpoint->label);

    SceneObject* spawnpoint = Child(group->transform(), "SpawnPoint", {cx, ground + 8.f});
    // The car's drop point is at the far end of the piece, not at the flag: x is the piece width,
    // and the height is taken from the road there plus the drop distance.
    SceneObject* drop = Child(group->transform(), "CarSpawningPoint",
                              {width, piece.HeightAt(width) + TerrainKit::kDropAboveGround});

    const float h = TerrainKit::kCheckpointTriggerHeight;
    // Raised by half its height so that the box starts at the road: with a height of 10 the centre
    // would be 5 m up and the box would span 0 to 10 m above the ground.
    SceneObject* trigger = Child(group->transform(), "ParticleTrigger", {cx, ground + h * 0.5f});
    trigger->layer = kPickupsLayer;
    Box(*trigger, {2.f, h}, true);
    auto* audio = trigger->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    if (art.pictures) audio->clip = engine::AudioClip::Load("audio/sfx/fireworks.wav");
    auto* spawner = trigger->AddComponent<game::ParticleSpawner>();
    spawner->spawnpoint = &spawnpoint->transform();
    spawner->carSpawningPoint = &drop->transform();
    if (piece.checkpoint) spawner->triggerID = piece.checkpoint->triggerID;

    // Switched off only once everything is wired, so the flag, board, spawn points and trigger
    // appear or vanish together.
    group->SetActive(piece.checkpoint.has_value());
    return text;
}

// Coins and fuel cans share the tag, layer and ScoreItem and differ in type, box size and picture.
// A coin's sprite sits on the pickup itself, a fuel can's on a child named "Picture".
SceneObject* Pickup(Transform& parent, const std::string& name, Vec2 at, game::ScoreType type,
                    const TerrainArt& art) {
    SceneObject* o = Child(parent, name, at);
    o->tag = "Collectable";
    o->layer = kPickupsLayer;
    auto* item = o->AddComponent<game::ScoreItem>();
    item->type = type;
    if (type == game::ScoreType::Coin) {
        Box(*o, {0.8f, 0.8f}, true);
        Picture(*o, art, "coin", "Pickups");
    } else {
        Box(*o, {1.0f, 1.3f}, true);
        SceneObject* picture = Child(o->transform(), "Picture");
        Picture(*picture, art, "fuel_can", "Pickups");
    }
    return o;
}

// Builds two sorts of danger: kill zones, which are solid boxes tagged "DestroyZone", and rocks,
// which are triggers tagged "CrashPoint". Both carry a DeathReason with the phrase for that
// danger.
void BuildHazards(Transform& roadObjects, const PieceData& piece, const TerrainArt& art) {
    SceneObject* hazards = Child(roadObjects, "Hazards");
    int n = 0;
    for (const KillZoneData& k : piece.killZones) {
        // A kind other than "water" or "spikes" is treated as a pit, both in the name here and in
        // the death phrase below. A pit gets no picture, only its box and the warning sign.
        std::string name = k.kind == "water" ? "Water" : k.kind == "spikes" ? "Spikes" : "Pit";
        SceneObject* zone = Child(hazards->transform(), name + std::to_string(n++), k.box.center);
        zone->tag = "DestroyZone";
        zone->layer = kZonesLayer;
        zone->AddComponent<game::DeathReason>()->phrase = k.kind == "water"    ? game::kReasonWater
                                                          : k.kind == "spikes" ? game::kReasonSpikes
                                                                               : game::kReasonPit;
        Box(*zone, k.box.size, false);
        // Offsets from the zone's centre to its lower left corner, since the pictures are children
        // of the zone. A box 8 m wide and 2 m high gives left = -4 and bottom = -1.
        const float left = -k.box.size.x * 0.5f, bottom = -k.box.size.y * 0.5f;
        if (k.kind == "water") {
            SceneObject* pic = Child(zone->transform(), "Picture", {left, bottom + 2.4f});
            // The test covers art without pictures, where there is no renderer to stretch. The
            // picture is tiled to the width of the box, so gaps of different widths need no sprite
            // of their own.
            if (auto* r = Picture(*pic, art, "water", "SetPieces", 5)) {
                r->drawMode = engine::SpriteDrawMode::Tiled;
                r->size = {k.box.size.x, 2.f};
            }
        } else if (k.kind == "spikes") {
            SceneObject* pic = Child(zone->transform(), "Picture", {left, bottom});
            if (auto* r = Picture(*pic, art, "spikes", "SetPieces", 5)) {
                r->drawMode = engine::SpriteDrawMode::Tiled;
                r->size = {k.box.size.x, 1.062f};
            }
        }
        // A warning sign before the hazard.
        SceneObject* sign = Child(hazards->transform(), "Warning" + std::to_string(n),
                                  {k.box.center.x - k.box.size.x * 0.5f - 12.f, 0.f});
        // The sign was created at height 0 and is now set on the road at its own x, which lies 12
        // m before the near edge of the zone. For a zone centred at 60 and 8 m wide, that is 60 -
        // 4 - 12 = 44. As n has already moved on, zone "Water0" goes with sign "Warning1".
        sign->transform().SetLocalPosition({sign->transform().localPosition().x,
                                            piece.HeightAt(sign->transform().localPosition().x),
                                            0.f});
        Picture(*sign, art, "sign_warning", "SetPieces", 0);
    }
    // The rocks are numbered from 0 again, apart from the kill zones.
    n = 0;
    for (const ZoneBox& c : piece.crashPoints) {
        SceneObject* zone = Child(hazards->transform(), "Rocks" + std::to_string(n++), c.center);
        zone->tag = "CrashPoint";
        zone->layer = kZonesLayer;
        zone->AddComponent<game::DeathReason>()->phrase = game::kReasonRocks;
        Box(*zone, c.size, true);
        // The road height seen from the zone's centre, because the picture hangs under the zone.
        // With the road at 2 and the centre at 3 this is -1, and the picture goes to -1.1, sunk
        // slightly into the ground.
        const float ground = piece.HeightAt(c.center.x) - c.center.y;
        SceneObject* pic = Child(zone->transform(), "Picture", {0.f, ground - 0.1f});
        pic->transform().SetLocalScale({0.9f, 0.45f, 1.f});
        Picture(*pic, art, "rocks", "SetPieces", 3);
    }
}

// Makes trigger boxes for the kinds "underground" and "tiltTutorial"; a zone of another kind
// builds nothing here.
void BuildZones(Transform& roadObjects, const PieceData& piece, const TerrainArt& art) {
    SceneObject* zones = Child(roadObjects, "Zones");
    int tilt = 0, underground = 0;
    for (const ZoneTriggerData& z : piece.zones) {
        if (z.kind == "underground") {
            // Start and end zones share one counter, and the first zone gets no number. A start
            // followed by an end becomes "UndergroundStart" and "UndergroundEnd2".
            SceneObject* o = Child(zones->transform(),
                                   (z.flag ? "UndergroundStart" : "UndergroundEnd") +
                                       (underground++ ? std::to_string(underground) : ""),
                                   z.box.center);
            o->layer = kZonesLayer;
            Box(*o, z.box.size, true);
            // The data's flag tells entry from exit: true for the zone that starts the underground
            // stretch, false for the one that ends it.
            o->AddComponent<game::ActivateUnderground>()->isInUnderground = z.flag;
        } else if (z.kind == "tiltTutorial") {
            SceneObject* o =
                Child(zones->transform(), "TiltTutorial" + std::to_string(++tilt), z.box.center);
            o->layer = kZonesLayer;
            Box(*o, z.box.size, true);
            // The sign stands 8 m before the middle of the zone, so the player sees it before the
            // trigger fires.
            const float sx = z.box.center.x - 8.f;
            SceneObject* sign = Child(zones->transform(), "TiltSign" + std::to_string(tilt),
                                      {sx, piece.HeightAt(sx)});
            Picture(*sign, art, "sign_tilt", "SetPieces", 0);
        }
    }
}

/// A looping animation of one state whose phase is the float parameter "Offset" (Robot draws
/// it at random, so the lamps of a cave do not move in step).
std::shared_ptr<const engine::AnimatorController> OffsetLoop(
    std::shared_ptr<const engine::AnimationClip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Offset", engine::AnimatorParamType::Float);
    // The name is copied out before the clip is moved. Reading clip->name in the same call as
    // std::move(clip) would depend on the order in which the arguments are evaluated.
    std::string name = clip->name;
    c->AddState(std::move(name), std::move(clip)).cycleOffsetParameter = "Offset";
    return c;
}

/// Miners' lamps hung from the cave roof: each sways on its cord and its glow flickers (the
/// glow's alpha is its material value, keyed by the glow's own animator).
void BuildCaveLamps(SceneObject& root, float roof, float width, const TerrainArt& art) {
    // Built on the first call and then shared by the lamps of every cave. The last key repeats the
    // first angle, so the 3.2 s loop closes without a jump.
    static const auto sway = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Sway", true);
        clip->KeyRotation("", 0.f, -5.f, engine::AnimInterpolation::Smooth)
            .KeyRotation("", 1.6f, 5.f, engine::AnimInterpolation::Smooth)
            .KeyRotation("", 3.2f, -5.f);
        return OffsetLoop(clip);
    }();
    // Also built once and shared. It begins and ends at 0.55, so the loop has no visible step, and
    // its 1.8 s length differs from the sway's 3.2 s, which keeps glow and swing from repeating
    // together.
    static const auto flicker = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Flicker", true);
        clip->KeyValue("", 0.f, 0.55f)
            .KeyValue("", 0.35f, 0.8f)
            .KeyValue("", 0.5f, 0.6f)
            .KeyValue("", 1.1f, 0.75f)
            .KeyValue("", 1.3f, 0.45f)
            .KeyValue("", 1.8f, 0.55f);
        return OffsetLoop(clip);
    }();
    constexpr float kSpacing = 14.f;
    int n = 0;
    // Starting at half the spacing leaves an even gap across the seam between two cave pieces when
    // the width is a multiple of 14. A width of 56 gives lamps at 7, 21, 35 and 49, the last one 7
    // m from the end.
    for (float x = kSpacing * 0.5f; x < width; x += kSpacing) {
        SceneObject* lamp =
            Child(root.transform(), "CaveLamp" + std::to_string(n++), {x, roof - 0.9f});
        Picture(*lamp, art, "cave_lamp", "Ground", 5);
        lamp->AddComponent<engine::Animator>()->SetController(sway);
        lamp->AddComponent<game::Robot>();
        // A child of the lamp, so it swings along with it. It has its own animator and Robot
        // because its flicker runs apart from the sway.
        SceneObject* glow = Child(lamp->transform(), "Glow", {0.f, -1.f});
        glow->transform().SetLocalScale({5.f, 5.f, 1.f});
        if (auto* r = Picture(*glow, art, "fx_dot", "Ground", 4))
            r->color = engine::Color::Hex(0xffd27a);
        glow->AddComponent<game::ShaderFloatAnimator>()->_shaderVariable = "_Alpha";
        glow->AddComponent<engine::Animator>()->SetController(flicker);
        glow->AddComponent<game::Robot>();
    }
}

// Purely visual: the back wall, the rock overhead, the ceiling edge and the lamps have no
// colliders, so the whole cave is skipped without pictures. The surface must hold at least one
// point, as its first one seeds the height range.
void BuildCave(SceneObject& root, const PieceData& piece, float width, const TerrainArt& art) {
    if (!art.pictures) return;
    float lo = piece.surface.front().y, hi = lo;
    for (Vec2 p : piece.surface) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    const float roof = hi + kCaveHeight;
    SceneObject* back = Child(root.transform(), "CaveBack", {0.f, lo - 1.f});
    if (auto* r = Picture(*back, art, "cave_back", "BackgroundNear", 50)) {
        r->drawMode = engine::SpriteDrawMode::Tiled;
        // Reaches from 1 m below the lowest road point up to the roof. With road heights from 2 to
        // 5 the roof is at 14, the wall starts at 1 and is 13 m high.
        r->size = {width, roof - lo + 1.f};
    }
    SceneObject* rock = Child(root.transform(), "CaveRoof");
    auto* mesh = rock->AddComponent<engine::MeshRenderer>();
    // A slab of rock 60 m thick whose flat underside is the roof line, so that the view above the
    // cave is filled.
    mesh->SetMesh(
        engine::Mesh::AreaBelow({{0.f, roof + 60.f}, {width, roof + 60.f}}, roof, kFillTile));
    mesh->color = kCaveRock;
    mesh->sortingLayerName = "Ground";
    mesh->sortingOrder = 2;
    SceneObject* ceiling = Child(root.transform(), "CaveCeiling", {0.f, roof});
    if (auto* r = Picture(*ceiling, art, "cave_ceiling", "Ground", 3)) {
        r->drawMode = engine::SpriteDrawMode::Tiled;
        r->size = {width, 1.562f};
    }
    BuildCaveLamps(root, roof, width, art);
}

/// True when nothing of the piece (a hazard, a set piece's slot, a zone, a coin or fuel can
/// that would hide a board's label) stands within `clear` metres of x.
bool ClearAt(const PieceData& piece, float x, float clear) {
    // Each kind of obstacle has its own margin. With clear = 2.5, a coin or can blocks within 2.5
    // m of its centre, a kill zone or trigger zone within 2.5 m of its edge, a set piece within
    // 14.5 m of its slot, and the checkpoint within 5.5 m.
    for (const auto& group : piece.coins)
        for (Vec2 c : group)
            if (std::abs(c.x - x) < clear) return false;
    for (Vec2 c : piece.fuelCans)
        if (std::abs(c.x - x) < clear) return false;
    for (const KillZoneData& k : piece.killZones)
        if (std::abs(k.box.center.x - x) < k.box.size.x * 0.5f + clear) return false;
    for (const SetPieceData& sp : piece.setPieces)
        if (std::abs(sp.position.x - x) < clear + 12.f) return false;
    for (const ZoneTriggerData& z : piece.zones)
        if (std::abs(z.box.center.x - x) < z.box.size.x * 0.5f + clear) return false;
    // A piece without a checkpoint passes here at once, so checkpointX is read only when it means
    // something.
    return !piece.checkpoint || std::abs(piece.checkpointX - x) > clear + 3.f;
}

/// The distance board at 250 m (SetMileStoneValue): it counts on from the stored
/// "Milestone" in steps of 250, and shows the next step once the car has passed it.
/// Stands at the clear place nearest to 250 m within 20 m (at 250 m when there is none).
void BuildDistanceBoard(Transform& roadObjects, const PieceData& piece, float pieceX, float width,
                        const TerrainArt& art) {
    // The mark in this piece's own coordinates. Only the piece that contains it builds the board:
    // with the mark at 250 and pieces 100 m wide, the piece at 200 gets 50, while the one at 300
    // gets -50 and returns. A mark exactly on a seam belongs to the later piece.
    const float at = TerrainKit::kDistanceBoardAt - pieceX;
    if (at < 0 || at >= width) return;
    float x = at;
    // Searches outward in 1 m steps, trying the far side first, so of two equally near places the
    // later one wins. Places within 2 m of either end of the piece are passed over.
    for (float d = 0; d <= 20.f; d += 1.f) {
        if (at + d < width - 2.f && ClearAt(piece, at + d, 2.5f)) {
            x = at + d;
            break;
        }
        if (at - d > 2.f && ClearAt(piece, at - d, 2.5f)) {
            x = at - d;
            break;
        }
    }
    SceneObject* board = Child(roadObjects, "DistanceBoard", {x, piece.HeightAt(x)});
    engine::Text* text = Board(*board, "CanvasDistance", "TextDistance", art);
    // Half of the 8 m box height above the board's foot, so the box rises from the road level
    // there.
    SceneObject* trigger = Child(board->transform(), "Trigger", {0.f, 4.f});
    trigger->layer = kPickupsLayer;
    Box(*trigger, {2.f, 8.f}, true);
    trigger->AddComponent<game::SetMileStoneValue>()->mileStoneText = text;
}

/// The tape across the start line, a few metres ahead of the cars: the player's car breaks
/// it when it sets off (DestroyObject), and a restart leaves it broken.
void BuildStartTape(Transform& roadObjects, const PieceData& piece, const TerrainArt& art) {
    const float x = TerrainKit::kStartTapeAt;
    const float ground = piece.HeightAt(x);
    SceneObject* line = Child(roadObjects, "StartLine", {x, ground});
    // The band and stripes hang under this object alone. DestroyObject is pointed at it, so
    // breaking the tape leaves the post and the trigger standing.
    SceneObject* tape = Child(line->transform(), "StartTape");
    if (art.pictures) {
        auto* band = tape->AddComponent<engine::MeshRenderer>();
        band->SetMesh(engine::Mesh::AreaBelow({{-0.09f, 2.1f}, {0.09f, 2.1f}}, 0.15f, kFillTile));
        band->color = engine::Color::Hex(0xe8413c);
        band->sortingLayerName = "SetPieces";
        band->sortingOrder = 3;
    }
    for (float y : {0.55f, 1.3f}) {  // white stripes on the tape
        SceneObject* stripe = Child(tape->transform(), "Stripe");
        if (!art.pictures) break;
        auto* m = stripe->AddComponent<engine::MeshRenderer>();
        // Each stripe is 0.3 m high, so they cover 0.55 to 0.85 and 1.3 to 1.6 on a band that runs
        // from 0.15 to 2.1. The higher sorting order draws them over the red.
        m->SetMesh(engine::Mesh::AreaBelow({{-0.09f, y + 0.3f}, {0.09f, y + 0.3f}}, y, kFillTile));
        m->color = engine::Color::white();
        m->sortingLayerName = "SetPieces";
        m->sortingOrder = 4;
    }
    SceneObject* post = Child(line->transform(), "Post", {0.f, 0.f});
    post->transform().SetLocalScale({0.5f, 0.55f, 1.f});
    Picture(*post, art, "checkpoint_flag", "SetPieces", 2);
    SceneObject* trigger = Child(line->transform(), "Trigger", {0.f, 2.f});
    trigger->layer = kPickupsLayer;
    Box(*trigger, {0.5f, 4.f}, true);
    trigger->AddComponent<game::DestroyObject>()->destroyObject = tape;
}

/// Fireworks over the finish, lit when the player's car comes near it (ActivateParticle):
/// on the last piece, so they are armed again whenever the piece comes back into play.
void BuildFinishFireworks(Transform& roadObjects, const PieceData& piece, const TerrainArt& art) {
    if (!piece.finish) return;
    const Vec2 foot = *piece.finish;
    // The trigger is 8 m before the finish. Its box is 20 m high and centred 7 m above the road,
    // so it spans from 3 m below the road to 17 m above it and also catches a car in the air.
    SceneObject* trigger =
        Child(roadObjects, "Fireworks", {foot.x - 8.f, piece.HeightAt(foot.x - 8.f) + 7.f});
    trigger->layer = kPickupsLayer;
    Box(*trigger, {2.f, 20.f}, true);
    auto* audio = trigger->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    if (art.pictures) audio->clip = engine::AudioClip::Load("audio/sfx/fireworks.wav");
    auto* fireworks = trigger->AddComponent<game::ActivateParticle>();
    const Vec2 spots[] = {{foot.x - 3.f, foot.y + 6.f}, {foot.x + 3.f, foot.y + 7.5f}};
    const engine::Color colours[][2] = {
        {engine::Color::Hex(0xffd23f), engine::Color::Hex(0xff5fa2)},
        {engine::Color::Hex(0x7ddcff), engine::Color::Hex(0xfff36b)}};
    for (int i = 0; i < 2; ++i) {
        // The emitters are siblings of the trigger, not children, so the finish coordinates can be
        // used as they are.
        SceneObject* o = Child(roadObjects, "Firework" + std::to_string(i), spots[i]);
        auto* fx = o->AddComponent<engine::ParticleSystem>();
        fx->main.playOnAwake = false;
        fx->main.loop = true;
        fx->main.duration = 1.2f;
        fx->main.startSpeed = {4.f, 8.f};
        fx->main.startLifetime = {0.8f, 1.3f};
        fx->main.startSize = {0.5f, 0.9f};
        fx->main.startColor = {colours[i][0], colours[i][1]};
        fx->main.gravityModifier = 0.35f;
        fx->main.simulationSpace = engine::ParticleSpace::World;
        // Emission is off and the system does not play on awake, so no sparks show until
        // ActivateParticle, which holds it in particleList, sets it going.
        fx->emission.enabled = false;
        fx->emission.rateOverTime = 0;
        // Sparks come from the bursts alone, as the steady rate is 0. Bursts at 0 and 0.6 s in a
        // 1.2 s loop give an even beat of one every 0.6 s.
        fx->emission.bursts = {{0.f, 16, 1, 0.01f}, {0.6f, 12, 1, 0.01f}};
        fx->shape.angle = 180;
        fx->colorOverLifetime.enabled = true;
        if (art.pictures) fx->texture = engine::Sprites::Get("fx_firework");
        fx->sortingLayerName = "Effects";
        fireworks->particleList.emplace_back(fx);
    }
}

}  // namespace

// Sprite names are made from the theme number, so it is first held to 0..3: theme 2 gives
// "ground2_fill" and "ground2_edge", and theme 7 falls back to the names of theme 3.
TerrainArt TerrainKit::ArtOf(int theme) {
    theme = std::clamp(theme, 0, 3);
    TerrainArt art;
    art.theme = theme;
    art.fill = "ground" + std::to_string(theme) + "_fill";
    art.edge = "ground" + std::to_string(theme) + "_edge";
    return art;
}

// The index is not checked and must be a valid position in level.pieces. The slots argument may be
// null; the slot objects are still created then, but not reported. The returned component belongs
// to the new root object under parent.
game::GroundPiece* TerrainKit::BuildRoadPiece(Transform& parent, const LevelData& level, int index,
                                              const TerrainArt& art,
                                              std::vector<SetPieceSlot>* slots) {
    const PieceData& piece = level.pieces[static_cast<size_t>(index)];
    const float width = level.pieceWidth;
    SceneObject* root = SceneObject::Create(piece.name, &parent);
    root->tag = "Ground";
    root->layer = kGroundLayer;
    // Pieces are laid end to end by index, so everything below the root can use x from 0 to width.
    // With a width of 100, piece 3 starts at 300.
    root->transform().SetLocalPosition({width * static_cast<float>(index), 0.f, 0.f});

    auto* ground = root->AddComponent<game::GroundPiece>();
    ground->width = width;
    ground->surface = piece.surface;

    // One-sided chain: the top surface listed right to left faces up.
    std::vector<Vec2> chain(piece.surface.rbegin(), piece.surface.rend());
    root->AddComponent<engine::ChainCollider>()->SetPoints(std::move(chain));

    // The collider and surface data are already in place by now, so the road drives the same with
    // or without pictures.
    if (art.pictures) {
        const bool cave = piece.underground;
        float lowest = piece.surface.front().y;
        for (Vec2 p : piece.surface) lowest = std::min(lowest, p.y);
        auto* fill = root->AddComponent<engine::MeshRenderer>();
        // The fill ends in a flat bottom 40 m under the lowest point: a surface that dips to -3 is
        // filled down to -43. Measuring from the lowest point keeps the ground thick even under
        // the deepest gap.
        fill->SetMesh(engine::Mesh::AreaBelow(piece.surface, lowest - kFillDepth, kFillTile));
        fill->sprite = engine::Sprites::Get(cave ? "cave_fill" : art.fill);
        fill->sortingLayerName = "Ground";
        fill->sortingOrder = 0;
        ground->meshRenderer = fill;

        SceneObject* edge = Child(root->transform(), "Edge");
        auto* strip = edge->AddComponent<engine::MeshRenderer>();
        strip->SetMesh(engine::Mesh::Strip(piece.surface, kEdgeWidth, kEdgeBelow, kEdgeTile));
        strip->sprite = engine::Sprites::Get(cave ? "cave_edge" : art.edge);
        strip->sortingLayerName = "Ground";
        strip->sortingOrder = 1;
        if (cave) BuildCave(*root, piece, width, art);
    }

    SceneObject* roadObjects = Child(root->transform(), "RoadObjects");
    engine::Text* text = BuildCheckpoint(roadObjects->transform(), piece, width, art);

    SceneObject* fuel = Child(roadObjects->transform(), "FuelGrp");
    for (size_t i = 0; i < piece.fuelCans.size(); ++i)
        Pickup(fuel->transform(), "FuelCan" + std::to_string(i), piece.fuelCans[i],
               game::ScoreType::Fuel, art);
    // The cans are built in any case and the group is switched on or off as a whole by the piece's
    // fuel flag.
    fuel->SetActive(piece.fuel);

    SceneObject* coins = Child(roadObjects->transform(), "Coins");
    for (size_t g = 0; g < piece.coins.size(); ++g) {
        SceneObject* group = Child(coins->transform(), "CoinGroup" + std::to_string(g));
        for (size_t c = 0; c < piece.coins[g].size(); ++c)
            Pickup(group->transform(), "Coin" + std::to_string(c), piece.coins[g][c],
                   game::ScoreType::Coin, art);
    }

    BuildHazards(roadObjects->transform(), piece, art);
    BuildZones(roadObjects->transform(), piece, art);
    BuildFinishFireworks(roadObjects->transform(), piece, art);
    // The board is placed by its distance along the whole road, so this call also needs the offset
    // of the piece.
    BuildDistanceBoard(roadObjects->transform(), piece, width * static_cast<float>(index), width,
                       art);
    if (index == 0) BuildStartTape(roadObjects->transform(), piece, art);

    SceneObject* sets = Child(roadObjects->transform(), "SetPieces");
    for (const SetPieceData& s : piece.setPieces) {
        // The slot takes its kind as its name and stays empty here. BuildSetPiece later builds
        // into the same object, in the slot's own space, so the position set here is where the
        // finished piece stands.
        SceneObject* slot = Child(sets->transform(), s.kind, s.position);
        slot->layer = kSetPieceLayer;
        if (slots) slots->push_back({s.kind, slot});
    }

    auto* milestone = root->AddComponent<game::MilestoneValueCalculate>();
    milestone->mileStoneAvailable = piece.checkpoint.has_value();
    // The label is handed over only with a real checkpoint; otherwise the board it belongs to is
    // in the hidden group.
    if (piece.checkpoint) milestone->mileStoneTXT = text;
    return ground;
}

// Takes no TerrainArt and so makes its picture every time, unlike the road pieces. The GroundPiece
// gets only a width, with no surface.
game::GroundPiece* TerrainKit::BuildBackgroundPiece(Transform& parent, const std::string& name,
                                                    const std::string& sprite,
                                                    const std::string& sortingLayer, int order,
                                                    float width, engine::Color below) {
    SceneObject* root = SceneObject::Create(name, &parent);
    auto* piece = root->AddComponent<game::GroundPiece>();
    piece->width = width;
    auto* r = root->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Get(sprite);
    r->drawMode = engine::SpriteDrawMode::Tiled;
    // The height stays that of the sprite, so the picture repeats along x only.
    r->size = {width, r->sprite.size().y};
    r->sortingLayerName = sortingLayer;
    r->sortingOrder = order;
    SceneObject* fill = Child(root->transform(), "Below");
    auto* mesh = fill->AddComponent<engine::MeshRenderer>();
    // A plain coloured area from 5 cm above the piece's zero line down to -60, which fills the
    // view under the picture when the camera looks low. It shares the picture's layer and order,
    // so both sit at the same depth in the scenery.
    mesh->SetMesh(engine::Mesh::AreaBelow({{0.f, 0.05f}, {width, 0.05f}}, -60.f, kFillTile));
    mesh->color = below;
    mesh->sortingLayerName = sortingLayer;
    mesh->sortingOrder = order;
    return piece;
}

}  // namespace content
