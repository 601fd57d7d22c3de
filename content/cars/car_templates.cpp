/*
 * Turns catalogue entries into templates: a name plus a function that fills a scene object when it
 * runs. The index is resolved to a CarData pointer when the template is requested, while the
 * objects are made later, when the function is called. BuildCar works in dependency order, with
 * body, wheels, joints, controller, name tag and loader first and the registered part builders
 * last, so that those find a complete car. PreviewCarTemplate makes just the pictures and garage
 * components. Both share one paint cache, and the builder registry must be filled before the cars
 * it should affect are built.
 */
#include "content/cars/car_templates.h"

#include <map>
#include <mutex>

#include "content/cars/car_catalogue.h"
#include "content/layers.h"
#include "content/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_joint.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/rivals/character_audio_set.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/name_tag_layout.h"
#include "game/rivals/set_players_name.h"
#include "game/vehicle/animal_audio_set.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/car_falling_audio.h"
#include "game/vehicle/upgrade_loader.h"
#include "game/vehicle/upgrade_loader_ui.h"
#include "game/vehicle/wheel_audio.h"
#include "game/vehicle/wheel_particle.h"

namespace content {

namespace {

using engine::Log;
using engine::SceneObject;
using engine::Str;
using engine::Vec2;
using engine::Vec3;

/// The art's wheel pictures show a tyre of this radius at scale 1, m.
constexpr float kWheelArtRadius = 0.5f;
/// Cars whose exhaust also puffs smoke.
constexpr const char* kSmokyCars[] = {"Car2", "Car4", "Car6", "Car7", "Car10"};

// The map is a function-local static, so it is constructed on first use and can be filled from
// another file's static initialiser whatever the initialisation order. Being a std::map, it is
// walked in order of name, not of registration.
std::map<std::string, CarPartBuilder>& PartBuilders() {
    static std::map<std::string, CarPartBuilder> builders;
    return builders;
}

// --- small builders ---

SceneObject* Child(SceneObject& parent, const std::string& name, Vec2 local = {},
                   bool active = true) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    // The layer is set on each object as it is made, so an object created without this helper
    // needs its own layer; BuildCar does that for the root.
    o->layer = kAICarLayer;
    o->transform().SetLocalPosition(local);
    if (!active) o->SetActive(false);
    return o;
}

// Sorting orders used within "Vehicle": particles -2, body extra -1, body and the extra's trim 0,
// body trim 1, wheels 3, name tag 20. A new picture has to be fitted into this sequence.
engine::SpriteRenderer* Picture(SceneObject& o, const std::string& sprite, int order) {
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Get(sprite);
    r->sortingLayerName = "Vehicle";
    r->sortingOrder = order;
    return r;
}

// Passing nullptr as the clip makes a source that starts with nothing to play. The source is
// handed to a component that also holds the sound set, such as WheelAudio or AnimalAudioSet.
engine::AudioSource* Source(SceneObject& o, Clip clip, bool loop, bool enabled) {
    auto* a = o.AddComponent<engine::AudioSource>();
    a->playOnAwake = false;
    a->clip = std::move(clip);
    a->SetLoop(loop);
    if (!enabled) a->SetEnabled(false);
    return a;
}

/// Dust and smoke: world-space particles that stay behind the moving car.
engine::ParticleSystem* Particles(SceneObject& o, const std::string& sprite, engine::Color colour,
                                  float rate, engine::MinMax size, float direction) {
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    ps->texture = engine::Sprites::Get(sprite);
    ps->sortingLayerName = "Vehicle";
    ps->sortingOrder = -2;
    ps->main.simulationSpace = engine::ParticleSpace::World;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.8f, 2.2f};
    ps->main.startSize = size;
    ps->main.startColor = colour;
    ps->main.gravityModifier = -0.05f;
    // The cap leaves room at the rates used here: 30 particles a second living at most 0.9 s gives
    // about 27 alive at once. A rate above roughly 88 could reach the cap.
    ps->main.maxParticles = 80;
    ps->emission.rateOverTime = rate;
    // Every system starts with emission off. BuildCar turns it on for the exhaust alone; the dust
    // and smoke systems are handed to the controller still switched off.
    ps->emission.enabled = false;
    ps->shape.direction = direction;
    ps->shape.angle = 30;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.6f;
    ps->sizeOverLifetime.end = 1.4f;
    return ps;
}

SceneObject* Wheel(SceneObject& wheels, const char* name, const WheelData& w, float friction,
                   const std::string& sprite) {
    SceneObject* o = Child(wheels, name, w.position);
    o->tag = "PlayerWheel";
    // The picture and the collider scale together: the art's tyre is kWheelArtRadius.
    const float scale = w.radius / kWheelArtRadius;
    // A wheel of radius 0.4 gets scale 0.4 / 0.5 = 0.8. The collider keeps its local radius of
    // 0.5, which the scale turns into 0.5 * 0.8 = 0.4 m. Giving the collider w.radius instead
    // would apply the size twice and yield 0.32 m.
    o->transform().SetLocalScale({scale, scale, 1});
    auto* rb = o->AddComponent<engine::RigidBody>();
    rb->SetMass(w.mass);
    auto* circle = o->AddComponent<engine::CircleCollider>();
    circle->SetRadius(kWheelArtRadius);
    circle->SetMaterial({friction, 0.f});
    Picture(*o, sprite, 3);
    return o;
}

// The joint sits on the body and connects to the wheel, so the wheel must already have its
// RigidBody. The anchor is the wheel's centre in the body frame; it matches the wheel's real place
// because "Body" and "Wheels" are both created at the root's origin. Moving either one would leave
// the suspension stretched from the start.
engine::WheelJoint* Suspension(SceneObject& body, SceneObject& wheel, const CarData& data,
                               Vec2 anchor, float torque) {
    auto* joint = body.AddComponent<engine::WheelJoint>();
    joint->SetConnectedBody(wheel.GetComponent<engine::RigidBody>());
    joint->SetAnchor(anchor);
    joint->SetAxis({0, 1});
    joint->SetSuspension({data.suspensionFrequency, data.suspensionDamping});
    joint->SetMotor({0, torque});
    // The motor is set up with its torque but left off, so a newly built car is not driven or held
    // by it. The front joint also gets torque 0.
    joint->SetUseMotor(false);
    return joint;
}

// Keeps the order and any duplicates, so entry n of the result is the paint for entry n of the
// indices. Equal indices give the same material object, since PaintMaterial caches them.
std::vector<std::shared_ptr<engine::Material>> Paints(const std::vector<int>& indices) {
    std::vector<std::shared_ptr<engine::Material>> out;
    out.reserve(indices.size());
    for (int i : indices) out.push_back(PaintMaterial(i));
    return out;
}

/// The car's upgrade tables on the race car's loader and on the garage preview's: both
/// components carry the same fields.
template <class Loader>
void SetUpgradeTables(Loader& l, const CarData& data) {
    l.engineUpgrade = data.engineUpgrade;
    l.speedUpgrade = data.speedUpgrade;
    l.rotateUpgrade = data.rotateUpgrade;
    l.fuelUpgrade = data.fuelUpgrade;
    l.wheelUpgrade = data.wheelUpgrade;  // names: looked up when a wheel goes on
    l.bodyUpgrade = Paints(data.bodyUpgrade);
    l.mogwitsWheelUpgrade = data.mogwitsWheelUpgrade;
    l.mogwitsBodyUpgrade = Paints(data.mogwitsBodyUpgrade);
}

// Falls back to car 0 of the same group, never to the other group. The result is still null when
// that group's list is empty, as after a failed read of the catalogue, so callers must check it.
const CarData* DataOf(int index, bool rivalGroup) {
    const CarCatalogue& cat = CarCatalogue::Get();
    const CarData* data = rivalGroup ? cat.Rival(index) : cat.Hero(index);
    if (!data) {
        Log::Warning(Str(rivalGroup ? "rival-group car " : "hero car ", index,
                         " is not in cars.json; using car 0"));
        data = rivalGroup ? cat.Rival(0) : cat.Hero(0);
    }
    return data;
}

engine::Template TemplateOf(int index, bool rivalGroup) {
    const CarData* data = DataOf(index, rivalGroup);
    // With no data at all the template still has a name but carries a null build function.
    if (!data) return {rivalGroup ? "Car7" : "Car0", nullptr};
    return {data->name,
            [data, rivalGroup](SceneObject& root) { BuildCar(root, *data, rivalGroup); }};
}

}  // namespace

// Looks up or creates the material under a lock, so two threads asking for the same paint get one
// object. An index outside the list, such as -1, gets a colourless-by-name material "Paint-1",
// which is cached as well. Because the material is shared, changing it changes every car wearing
// that paint.
std::shared_ptr<engine::Material> PaintMaterial(int i) {
    static std::map<int, std::shared_ptr<engine::Material>> cache;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // The index operator inserts an empty pointer for a new index, and the reference lets the code
    // below fill that same entry in place.
    auto& mat = cache[i];
    if (!mat) {
        const auto& paints = CarCatalogue::Get().paints;
        if (i >= 0 && i < static_cast<int>(paints.size()))
            mat = engine::Material::Create(paints[static_cast<size_t>(i)].name,
                                           paints[static_cast<size_t>(i)].color);
        else
            mat = engine::Material::Create("Paint" + std::to_string(i));
    }
    return mat;
}

// Takes effect for cars built afterwards; cars that already exist are not touched.
void AddCarPartBuilder(const std::string& name, CarPartBuilder builder) {
    PartBuilders()[name] = std::move(builder);
}

engine::Template HeroCarTemplate(int c) { return TemplateOf(c, false); }
engine::Template RivalCarTemplate(int k) { return TemplateOf(k, true); }

// The position in the result equals the index in heroCars. An empty catalogue gives an empty
// vector, so the car 0 fallback is not reached from here.
std::vector<engine::Template> HeroCarTemplates() {
    std::vector<engine::Template> out;
    for (size_t c = 0; c < CarCatalogue::Get().heroCars.size(); ++c)
        out.push_back(HeroCarTemplate(static_cast<int>(c)));
    return out;
}

// Entries follow the place in rivalCars, starting at 0, whereas CarData::carID runs from 7 for
// these cars. Index this list with k, not with the carID.
std::vector<engine::Template> RivalCarTemplates() {
    std::vector<engine::Template> out;
    for (size_t k = 0; k < CarCatalogue::Get().rivalCars.size(); ++k)
        out.push_back(RivalCarTemplate(static_cast<int>(k)));
    return out;
}

void BuildCar(SceneObject& root, const CarData& data, bool rivalGroup) {
    using game::CarController;
    root.layer = kAICarLayer;
    auto* startSound = Source(root, Sound("engine_start"), false, false);
    (void)startSound;
    // Both components are created before the parts they refer to, so that pictures can be recorded
    // in looks as they are made. The loader's own fields are filled near the end, once the
    // controller and rest poses exist.
    auto* looks = root.AddComponent<game::CarCustomizationLoader>();
    auto* loader = root.AddComponent<game::UpgradeLoader>();

    // --- body ---
    SceneObject* body = Child(root, "Body");
    body->tag = "Player";
    auto* rb = body->AddComponent<engine::RigidBody>();
    rb->SetMass(data.mass);
    rb->SetAngularDrag(data.angularDrag);
    rb->SetCenterOfMass(data.centerOfMass);
    // The first entry of the paint table is the starting paint: {3, 5} starts with paint 3, and an
    // empty table with paint 0.
    const int defaultPaint = data.bodyUpgrade.empty() ? 0 : data.bodyUpgrade.front();
    looks->Body = Picture(*body, data.bodySprite, 0);
    looks->Body->material = PaintMaterial(defaultPaint);
    // The body picture, changableCarMat and the optional body extra all point to one material, so
    // they start in the same paint. The trims are left without a paint and go into extraPortion
    // instead.
    looks->changableCarMat = looks->Body->material;
    auto* engineLoop = Source(*body, Sound("engine_loop"), true, false);

    SceneObject* trim = Child(*body, "Trim");
    looks->extraPortion.emplace_back(Picture(*trim, data.trimSprite, 1));
    if (data.extra) {
        SceneObject* extra = Child(*body, "BodyExtra", data.extra->position);
        looks->bodyExtra = Picture(*extra, data.extra->sprite, -1);
        looks->bodyExtra->material = looks->Body->material;
        SceneObject* extraTrim = Child(*extra, "Trim");
        looks->extraPortion.emplace_back(Picture(*extraTrim, data.extra->trim, 0));
    }
    const engine::PhysicsMaterial hullMaterial{0.3f, 0.f};
    // Both hulls have the same outline on the same body, and just "AICollider" starts active.
    // Whoever activates "Collider" should switch the other off, or the car carries two overlapping
    // hulls.
    for (const char* name : {"Collider", "AICollider"}) {
        SceneObject* hull = Child(*body, name, {}, std::string(name) == "AICollider");
        auto* poly = hull->AddComponent<engine::PolygonCollider>();
        poly->SetPoints(data.shape);
        poly->SetMaterial(hullMaterial);
    }
    SceneObject* roof = Child(*body, "DeadTrigger", data.roof.centre, false);
    auto* roofBox = roof->AddComponent<engine::BoxCollider>();
    roofBox->SetSize(data.roof.size);
    // A trigger reports overlaps without pushing back; as a solid box it would become part of the
    // car's hull.
    roofBox->SetTrigger(true);
    SceneObject* pickup = Child(*body, "CoinTrigger", data.pickup.centre, false);
    pickup->tag = "CoinTrigger";
    auto* pickupBox = pickup->AddComponent<engine::BoxCollider>();
    pickupBox->SetSize(data.pickup.size);
    pickupBox->SetTrigger(true);
    auto* animals = pickup->AddComponent<game::AnimalAudioSet>();
    animals->cowVoices = SoundSet("cowVoices");
    animals->dogVoices = SoundSet("dogVoices");
    animals->deerVoices = SoundSet("deerVoices");
    animals->beerVoices = SoundSet("beerVoices");
    animals->horn = SoundSet("horn");
    animals->animalSound = Source(*pickup, nullptr, false, true);
    animals->hornSound = Source(*pickup, nullptr, false, true);
    Child(*body, "Music", {}, false);
    // Placed at the same point that was given to the RigidBody above, so the transform the
    // controller receives agrees with the physics body.
    SceneObject* com = Child(*body, "centerOfMass", data.centerOfMass);
    SceneObject* shadow = Child(*body, "ShadowPosition", data.shadow);
    Child(*body, "HipPosition", data.hip);
    SceneObject* rearAnchor = Child(*body, "ParticlePosition", data.rearDust);
    SceneObject* frontAnchor = Child(*body, "ParticlePositionFront", data.frontDust);
    SceneObject* exhaustAnchor = Child(*body, "ParticlePositionSilencer", data.exhaust);

    const engine::Color dust{0.85f, 0.8f, 0.7f, 0.8f};
    auto* rearDust = Particles(*Child(*body, "WheelDust", data.rearDust), "fx_smoke", dust, 30,
                               {0.2f, 0.45f}, 160);
    auto* frontDust = Particles(*Child(*body, "WheelDustFront", data.frontDust), "fx_smoke", dust,
                                20, {0.15f, 0.35f}, 160);
    auto* exhaust = Particles(*Child(*body, "Exhaust", data.exhaust), "fx_smoke",
                              {0.75f, 0.75f, 0.78f, 0.6f}, 12, {0.1f, 0.25f}, 170);
    exhaust->emission.enabled = true;
    engine::ParticleSystem* smoke = nullptr;
    // Names overlap between the groups, so the rivalGroup test is needed: hero "Car7" smokes but
    // the rival "Car7" does not. Among rival cars, "Car10" alone gets smoke, through the separate
    // test below. Otherwise smoke stays null.
    for (const char* smoky : kSmokyCars)
        if (data.name == smoky && !rivalGroup)
            smoke = Particles(*Child(*body, "Smoke", data.exhaust), "fx_smoke",
                              {0.3f, 0.3f, 0.32f, 0.7f}, 10, {0.25f, 0.5f}, 100);
    if (rivalGroup && data.name == "Car10")
        smoke = Particles(*Child(*body, "Smoke", data.exhaust), "fx_smoke",
                          {0.3f, 0.3f, 0.32f, 0.7f}, 10, {0.25f, 0.5f}, 100);

    SceneObject* talk = Child(*body, "Talk");
    auto* talkSource = Source(*talk, nullptr, false, true);

    // --- wheels ---
    SceneObject* wheels = Child(root, "Wheels");
    // The first entry of the wheel table is the starting wheel, and both wheels wear the same one.
    const std::string firstWheel = data.wheelUpgrade.empty() ? "" : data.wheelUpgrade.front();
    SceneObject* drive = Wheel(*wheels, "Drive_Wheel", data.back, data.wheelFriction, firstWheel);
    SceneObject* front = Wheel(*wheels, "Wheel_1", data.front, data.wheelFriction, firstWheel);
    looks->BackWheel = drive->GetComponent<engine::SpriteRenderer>();
    looks->FrontWheel = front->GetComponent<engine::SpriteRenderer>();
    // Two wheels: the list holds them but is not used for painting (it needs 4 or more).
    looks->wheels = {looks->BackWheel, looks->FrontWheel};
    // Only the back joint is kept, because it is the one the controller drives.
    auto* motorJoint = Suspension(*body, *drive, data, data.back.position, data.motorTorque);
    Suspension(*body, *front, data, data.front.position, 0);

    // --- controller ---
    auto* cc = body->AddComponent<CarController>();
    cc->controlType = CarController::ControlType::PLAYER;
    cc->mat01 = {data.wheelFriction, 0.f};
    cc->mat02 = {data.wheelFriction, 0.f};
    cc->centerOfMass = &com->transform();
    cc->motorWheel = motorJoint;
    cc->wheelParticle = rearDust;
    cc->wheelParticleFront = frontDust;
    cc->silencerParticle = exhaust;
    cc->smoke = smoke;
    // Follows the pointer, so the flag is false for each car that was built without a smoke
    // system.
    cc->useSmoke = smoke != nullptr;
    cc->particlePosition = &rearAnchor->transform();
    cc->particlePositionFront = &frontAnchor->transform();
    cc->particlePositionSilencer = &exhaustAnchor->transform();
    cc->shadowPosition = shadow;
    cc->groundLayer = CarGroundMask();

    // Each wheel is paired with the dust system at its own end of the car, and isFrontWheel must
    // agree with that pairing.
    auto* rearParticle = drive->AddComponent<game::WheelParticle>();
    rearParticle->wheelparticle = rearDust;
    rearParticle->carCtrl = cc;
    rearParticle->isFrontWheel = false;
    auto* frontParticle = front->AddComponent<game::WheelParticle>();
    frontParticle->wheelparticle = frontDust;
    frontParticle->carCtrl = cc;
    frontParticle->isFrontWheel = true;
    for (SceneObject* wheel : {drive, front}) {
        auto* landing = wheel->AddComponent<game::WheelAudio>();
        landing->wheelAud = Source(*wheel, nullptr, false, true);
        landing->wheelSounds = SoundSet("wheelSounds");
    }
    auto* falling = drive->AddComponent<game::CarFallingAudio>();
    falling->carJerkNormal = Source(*drive, nullptr, false, false);
    falling->audioList = SoundSet("audioList");
    falling->controller = cc;
    falling->roadLayer = kGroundLayer;

    auto* voice = body->AddComponent<game::CharacterAudioSet>();
    voice->gumbolVoices = SoundSet("gumbolVoices");
    voice->twiggaVoices = SoundSet("twiggaVoices");
    voice->vargoVoices = SoundSet("vargoVoices");
    voice->mogwitsVoice = SoundSet("mogwitsVoice");
    voice->playerTalk = talkSource;
    voice->SetEnabled(false);  // the loader switches the player's driver on
    body->AddComponent<game::CharacterSpawner>();

    // --- name tag and rest poses ---
    SceneObject* tag = Child(root, "NameTag", {0, 4});
    {
        // A world-space canvas: 100 UI units make a metre.
        tag->transform().SetLocalScale({0.01f, 0.01f, 1});
        auto* canvas = tag->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas->sortingLayerName = "Vehicle";
        canvas->sortingOrder = 20;
        // At the tag's scale of 0.01, 360 by 70 units come out as 3.6 m by 0.7 m.
        engine::RectTransform::Of(*tag).SetSize({360, 70});
        SceneObject* label = Child(*tag, "Name");
        engine::RectTransform& rect = engine::RectTransform::Of(*label);
        // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole tag,
        // so resizing the tag resizes the label with it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.sizeDelta = {0, 0};
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 44;
        text->fontStyle = engine::FontStyle::Bold;
        text->outline = true;
        text->wrap = false;
        auto* names = tag->AddComponent<game::SetPlayersName>();
        names->playerName = text;
        // Just above its own car, clear of the other tags.
        auto* layout = tag->AddComponent<game::NameTagLayout>();
        layout->body = &body->transform();
        layout->label = text;
    }
    cc->playerName = tag;
    SceneObject* defaults = Child(root, "Defaults");
    loader->defaultBodyLocation = &Child(*defaults, "Body")->transform();
    loader->defaultBackWheelLocation =
        &Child(*defaults, "BackWheel", data.back.position)->transform();
    loader->defaultFrontWheelLocation =
        &Child(*defaults, "FrontWheel", data.front.position)->transform();
    // The midpoint of the two wheel centres: back (-1, -0.5) and front (1.4, -0.5) give (0.2,
    // -0.5). No middle wheel is built here, but the loader's field is still filled.
    loader->defaultMidWheelLocation =
        &Child(*defaults, "MidWheel", (data.back.position + data.front.position) * 0.5f)
             ->transform();

    // --- loader ---
    loader->carID = data.carID;
    loader->carController = cc;
    loader->carCustomizer = looks;
    SetUpgradeTables(*loader, data);
    loader->engineSound = engineLoop;
    loader->audioWait = 1;

    // The struct lives on this stack frame and is passed by reference, so a builder that needs a
    // part later must copy the pointer out rather than keep the reference.
    CarParts parts{&root, body, drive, front, tag, &data, rivalGroup};
    for (auto& [name, build] : PartBuilders()) build(parts);
}

// An index outside the list previews car 0 under that car's name, for example "PreviewCar0". With
// an empty list the build function is null.
engine::Template PreviewCarTemplate(int c, bool rivalGroup) {
    const CarData* data = DataOf(c, rivalGroup);
    if (!data) return {"Preview", nullptr};
    return {
        "Preview" + data->name, [data](SceneObject& root) {
            auto* looks = root.AddComponent<game::CarCustomizationLoader>();
            auto* ui = root.AddComponent<game::UpgradeLoaderUI>();
            SceneObject* body = Child(root, "Body");
            looks->Body = Picture(*body, data->bodySprite, 0);
            looks->Body->material =
                PaintMaterial(data->bodyUpgrade.empty() ? 0 : data->bodyUpgrade.front());
            looks->extraPortion.emplace_back(Picture(*Child(*body, "Trim"), data->trimSprite, 1));
            if (data->extra) {
                SceneObject* extra = Child(*body, "BodyExtra", data->extra->position);
                looks->bodyExtra = Picture(*extra, data->extra->sprite, -1);
                looks->extraPortion.emplace_back(
                    Picture(*Child(*extra, "Trim"), data->extra->trim, 0));
            }
            // Uses the same scaling as the race car's wheels, so a radius of 0.6 shows at scale
            // 1.2 and the preview keeps the car's proportions. Here the wheels hang directly under
            // the root.
            auto wheel = [&](const char* name, const WheelData& w) {
                SceneObject* o = Child(root, name, w.position);
                const float scale = w.radius / kWheelArtRadius;
                o->transform().SetLocalScale({scale, scale, 1});
                return Picture(*o, data->wheelUpgrade.empty() ? "" : data->wheelUpgrade.front(), 3);
            };
            looks->BackWheel = wheel("BackWheel", data->back);
            looks->FrontWheel = wheel("FrontWheel", data->front);
            ui->carID = data->carID;
            ui->carCustomizer = looks;
            // Filled by the same function as the race car's loader, so the garage and the race see
            // the same tables in the same order.
            SetUpgradeTables(*ui, *data);
            ui->changableBody = looks->Body;
            ui->changableWheel = looks->BackWheel;
        }};
}

}  // namespace content
