/*
 * Turns the part art and seated pose in looks.json into jointed driver figures, handed out as
 * templates whose function builds the figure when it runs. Art() reads the JSON once, and
 * Dresses() makes the shirt and trouser materials from it once; the figures share both.
 * BuildDriver() works from the hip outwards through FigureBuilder, which adds a sprite per part
 * and, for a rag-doll, a body, a box and a hinge to the parent part. It then passes the collected
 * renderers, materials, faces and joints to the components on the root.
 */
#include "content/drivers/driver_templates.h"

#include <array>
#include <map>
#include <mutex>

#include "content/layers.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/storage/json_fields.h"
#include "engine/storage/json_file.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/character_spawner_ui.h"
#include "game/rivals/rv_character_body.h"
#include "game/vehicle/bone_break.h"

namespace content {

namespace {

using engine::Color;
using engine::Log;
using engine::SceneObject;
using engine::Str;
using engine::Vec2;

// Indexed by character id, 0 to 2: the driver's key in looks.json and the prefix of its default
// sprite names, as in "tavik_hip". Has to stay in step with kModelNames.
constexpr const char* kArtNames[] = {"tavik", "mirra", "bendo"};
constexpr const char* kModelNames[] = {"Tavik", "Mirra", "Bendo"};

struct PartArt {
    std::string sprite;
    std::string tint;  ///< "shirt", "pants" or ""
    std::map<std::string, Vec2> joints;
};

struct DressArt {
    Color shirt, pants;
};

struct DriverArt {
    std::map<std::string, PartArt> parts;
    std::vector<std::string> faces;
    std::vector<DressArt> dresses;
};

struct LooksArt {
    std::array<DriverArt, 3> drivers;
    std::vector<std::string> raskoFaces;
    std::map<std::string, float> seated;  ///< part angle to its parent, degrees
};

// Takes [r, g, b, a] on a 0 to 255 scale: [255, 51, 0, 255] gives (1, 0.2, 0, 1). A list of
// another length, or with a non-number in it, gives the whole fallback and not a half-read colour.
Color Rgba(const nlohmann::ordered_json& v, Color fallback) {
    if (!v.is_array() || v.size() != 4) return fallback;
    for (const auto& c : v)
        if (!c.is_number()) return fallback;
    return {v[0].get<float>() / 255.f, v[1].get<float>() / 255.f, v[2].get<float>() / 255.f,
            v[3].get<float>() / 255.f};
}

std::vector<std::string> Names(const nlohmann::ordered_json& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (const auto& s : v)
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

/// looks.json's drivers and seated pose, read once. Missing parts fall back to the art's
/// sprite names and a standing figure, with a log line.
const LooksArt& Art() {
    static LooksArt art;
    static std::once_flag once;
    // Runs the read once even when several threads ask at the same moment; the others wait until
    // `art` is filled. Nothing writes to it afterwards, so callers may keep references into it.
    std::call_once(once, [] {
        const std::string path = engine::Application::AssetPath("art/atlases/looks.json");
        nlohmann::ordered_json j;
        if (!engine::JsonFile::Read(path, j) || !j.is_object()) {
            Log::Warning(Str("driver looks: ", path, " not read; drivers stand unposed"));
            j = nlohmann::ordered_json::object();
        }
        const auto& drivers = j.contains("drivers") ? j["drivers"] : nlohmann::ordered_json();
        for (size_t i = 0; i < 3; ++i) {
            DriverArt& d = art.drivers[i];
            const auto& src = drivers.is_object() && drivers.contains(kArtNames[i])
                                  ? drivers[kArtNames[i]]
                                  : nlohmann::ordered_json::object();
            if (src.contains("parts") && src["parts"].is_object())
                for (const auto& [part, p] : src["parts"].items()) {
                    if (!p.is_object()) continue;  // outside data: a part of another shape
                    PartArt a;
                    a.sprite =
                        engine::JsonString(p, "sprite", std::string(kArtNames[i]) + "_" + part);
                    a.tint = p.contains("tint") && p["tint"].is_string()
                                 ? p["tint"].get<std::string>()
                                 : "";
                    if (p.contains("joints_m") && p["joints_m"].is_object())
                        for (const auto& [joint, at] : p["joints_m"].items())
                            if (at.is_array() && at.size() == 2 && at[0].is_number() &&
                                at[1].is_number())
                                a.joints[joint] = {at[0].get<float>(), at[1].get<float>()};
                    d.parts[part] = std::move(a);
                }
            d.faces = Names(src.contains("faces") ? src["faces"] : nlohmann::ordered_json());
            if (src.contains("dresses") && src["dresses"].is_array())
                for (const auto& dress : src["dresses"]) {
                    const auto* shirt = engine::JsonField(dress, "shirt");
                    const auto* pants = engine::JsonField(dress, "pants");
                    // A missing or malformed colour turns white instead of dropping the entry, so
                    // dress k keeps index k and the shirt and trouser lists stay equally long.
                    d.dresses.push_back({shirt ? Rgba(*shirt, Color::white()) : Color::white(),
                                         pants ? Rgba(*pants, Color::white()) : Color::white()});
                }
            if (d.parts.empty()) Log::Warning(Str("driver looks: no parts for ", kArtNames[i]));
        }
        if (drivers.is_object() && drivers.contains("rasko"))
            if (const auto* faces = engine::JsonField(drivers["rasko"], "faces"))
                art.raskoFaces = Names(*faces);
        if (j.contains("seated_pose_deg") && j["seated_pose_deg"].is_object())
            for (const auto& [part, deg] : j["seated_pose_deg"].items())
                if (deg.is_number()) art.seated[part] = deg.get<float>();
    });
    return art;
}

std::vector<engine::Sprite> Faces(const std::vector<std::string>& names) {
    std::vector<engine::Sprite> out;
    for (const auto& n : names) out.push_back(engine::Sprites::Get(n));
    return out;
}

/// The dress materials of one driver, shared by every copy of the model.
struct DressMaterials {
    std::vector<std::shared_ptr<engine::Material>> shirt, pant;
};

// Makes the materials of all three drivers on the first call, one shirt and one trouser material
// per dress, named for instance "Tavik shirt 0". Figures of one driver get the same material
// objects, so a change to one shows on all of them. `character` must be 0 to 2; DriverTemplate()
// sees to that.
const DressMaterials& Dresses(int character) {
    static std::array<DressMaterials, 3> cache;
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < 3; ++i) {
            const auto& dresses = Art().drivers[i].dresses;
            for (size_t k = 0; k < dresses.size(); ++k) {
                cache[i].shirt.push_back(
                    engine::Material::Create(Str(kModelNames[i], " shirt ", k), dresses[k].shirt));
                cache[i].pant.push_back(engine::Material::Create(
                    Str(kModelNames[i], " trousers ", k), dresses[k].pants));
            }
        }
    });
    return cache[static_cast<size_t>(character)];
}

/// Mass (kg) and hinge freedom (± degrees) of each part: a light figure that sways but
/// does not weigh on the car's handling.
struct PartBody {
    float mass;
    float swing;
};

// Keyed by the part names of looks.json. The nine parts add up to 2.9 kg; a part not listed here
// gets the default in Physics().
const std::map<std::string, PartBody>& PartBodies() {
    static const std::map<std::string, PartBody> bodies = {
        {"hip", {0.6f, 12}},       {"torso", {0.8f, 18}},    {"head", {0.4f, 15}},
        {"thigh", {0.3f, 12}},     {"shin", {0.25f, 15}},    {"foot", {0.12f, 15}},
        {"upper_arm", {0.2f, 25}}, {"forearm", {0.15f, 25}}, {"hand", {0.08f, 20}},
    };
    return bodies;
}

// Builds the parts of one figure and collects their renderers in the order of the calls. Parts
// must be requested from the hip outwards, because a part needs its parent's object and, with
// physics, the parent's rigid body.
class FigureBuilder {
  public:
    FigureBuilder(SceneObject& root, int character, const DriverLook& look)
        : root_(root), art_(Art().drivers[static_cast<size_t>(character)]), look_(look) {
        name_ = kArtNames[character];
    }

    /// The part `part` under `parent` at `at` (parent frame), turned by the seated pose.
    SceneObject* Part(SceneObject& parent, const char* objectName, const std::string& part, Vec2 at,
                      int order) {
        SceneObject* o = SceneObject::Create(objectName, &parent.transform());
        o->layer = kDriverLayer;
        o->tag = "PlayerCharacter";
        o->transform().SetLocalPosition(at);
        // The angle is relative to the parent, so angles add up along a limb: a torso at 10
        // degrees with an upper arm at 20 puts the arm at 30 to the hip.
        auto pose = Art().seated.find(part);
        o->transform().SetLocalRotation(pose != Art().seated.end() ? pose->second : 0.f);
        auto it = art_.parts.find(part);
        const std::string sprite = it != art_.parts.end() ? it->second.sprite : name_ + "_" + part;
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::Sprites::Get(sprite);
        sr->sortingLayerName = look_.sortingLayer;
        sr->sortingOrder = order;
        sr->color = look_.tint;
        renderers.emplace_back(sr);
        if (it != art_.parts.end()) {
            if (it->second.tint == "shirt") shirts.emplace_back(sr);
            if (it->second.tint == "pants") pants.emplace_back(sr);
        }
        // Null marks the hip: the root is given no rigid body to hinge to, and BuildDriver() adds
        // the hip's own hinge for the car.
        if (look_.physics) Physics(*o, *sr, part, &parent == &root_ ? nullptr : &parent);
        return o;
    }

    /// Where child joint `joint` of `part` sits, in the part's frame.
    Vec2 Joint(const std::string& part, const std::string& joint) const {
        // An unknown part or joint gives (0, 0), which puts the child on the part's own pivot.
        auto it = art_.parts.find(part);
        if (it == art_.parts.end()) return {};
        auto j = it->second.joints.find(joint);
        return j != it->second.joints.end() ? j->second : Vec2{};
    }

    std::vector<engine::Ref<engine::SpriteRenderer>> renderers, shirts, pants;

  private:
    void Physics(SceneObject& o, engine::SpriteRenderer& sr, const std::string& part,
                 SceneObject* parent) {
        const PartBody spec = PartBodies().count(part) ? PartBodies().at(part) : PartBody{0.2f, 15};
        auto* rb = o.AddComponent<engine::RigidBody>();
        rb->SetMass(spec.mass);
        rb->SetAngularDrag(2.f);
        // A box a little inside the picture, centred on it.
        const Vec2 size = sr.sprite.size();
        auto* box = o.AddComponent<engine::BoxCollider>();
        // 70% of the picture on each axis, but at least 0.05: a sprite of 0.4 by 0.06 gets a box
        // of 0.28 by 0.05, since 0.042 is under the floor.
        box->SetSize({std::max(0.05f, size.x * 0.7f), std::max(0.05f, size.y * 0.7f)});
        // The pivot is a fraction of the sprite's size and the object's origin lies on it, so the
        // centre has to be worked out: a pivot y of 0.9 on a height of 0.5 gives (0.5 - 0.9) * 0.5
        // = -0.2, below the joint.
        box->SetOffset({(0.5f - sr.sprite.pivot.x) * size.x, (0.5f - sr.sprite.pivot.y) * size.y});
        box->SetMaterial({0.6f, 0.f});
        if (!parent) return;
        auto* hinge = o.AddComponent<engine::HingeJoint>();
        hinge->SetConnectedBody(parent->GetComponent<engine::RigidBody>());
        hinge->SetAnchor({0, 0});
        hinge->SetUseLimits(true);
        hinge->SetLimits({-spec.swing, spec.swing});
    }

    SceneObject& root_;
    const DriverArt& art_;
    DriverLook look_;
    std::string name_;
};

// Adds a hinge with no connected body yet. Hand and foot then carry two hinges, one to the parent
// part and this one, so the returned pointer is what tells the car's hinge from the other.
engine::HingeJoint* CarHinge(SceneObject& part) {
    auto* hinge = part.AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({0, 0});
    return hinge;
}

void BuildDriver(SceneObject& root, int character, const DriverLook& look) {
    root.layer = kDriverLayer;
    FigureBuilder f(root, character, look);
    // Back to front: thigh, shin, foot, hip, torso, head, face, upper arm, forearm, hand;
    // all of it behind the car body.
    SceneObject* hip = f.Part(root, "Hip", "hip", {0, 0}, -9);
    SceneObject* thigh = f.Part(*hip, "Thigh", "thigh", f.Joint("hip", "thigh"), -12);
    // A joint is stored with the part nearer the hip, so the shin hangs from the thigh's "knee"
    // and the foot from the shin's "ankle".
    SceneObject* shin = f.Part(*thigh, "Shin", "shin", f.Joint("thigh", "knee"), -11);
    SceneObject* foot = f.Part(*shin, "Foot", "foot", f.Joint("shin", "ankle"), -10);
    SceneObject* torso = f.Part(*hip, "Torso", "torso", {0, 0}, -8);
    SceneObject* head = f.Part(*torso, "Head", "head", f.Joint("torso", "neck"), -7);
    if (look.physics) {
        // A thrown driver's head cracks on the ground once per death; the hurt sounds
        // play on demand.
        auto* voice = head->AddComponent<engine::AudioSource>();
        voice->playOnAwake = false;
        auto* bones = head->AddComponent<game::BoneBreak>();
        bones->playerWounded = voice;
        bones->bonebreakAudio = Sound("bone_break");
        bones->playerHurtAudio = SoundSet("playerHurtAudio");
    }
    SceneObject* upper = f.Part(*torso, "UpperArm", "upper_arm", f.Joint("torso", "shoulder"), -5);
    SceneObject* fore = f.Part(*upper, "Forearm", "forearm", f.Joint("upper_arm", "elbow"), -4);
    SceneObject* hand = f.Part(*fore, "Hand", "hand", f.Joint("forearm", "wrist"), -3);

    const DriverArt& art = Art().drivers[static_cast<size_t>(character)];
    // Made directly and not through Part(), so the face gets no body and no dress tint; it rides
    // on the head at order -6, between the head's -7 and the upper arm's -5.
    SceneObject* faceObj = SceneObject::Create("Face", &head->transform());
    faceObj->layer = kDriverLayer;
    faceObj->tag = "PlayerCharacter";
    auto* face = faceObj->AddComponent<engine::SpriteRenderer>();
    face->sprite = engine::Sprites::Get(
        art.faces.empty() ? std::string(kArtNames[character]) + "_face_normal" : art.faces.front());
    face->sortingLayerName = look.sortingLayer;
    face->sortingOrder = -6;
    face->color = look.tint;
    // Has to happen before the lists go to the connection below, or the face would be missing from
    // fullBodyparts.
    f.renderers.emplace_back(face);

    auto* connection = root.AddComponent<game::CharacterConnection>();
    connection->fullBodyparts = f.renderers;
    connection->characterShirts = f.shirts;
    connection->characterPants = f.pants;
    connection->characterExpression = face;
    const DressMaterials& dress = Dresses(character);
    connection->shirt = dress.shirt;
    connection->pant = dress.pant;
    // The two lists are equally long, so they are empty together, when looks.json has no dresses
    // for the driver; the sprites then keep their own material.
    if (!dress.shirt.empty() && !dress.pant.empty()) {
        for (auto& sr : f.shirts) sr->material = dress.shirt.front();
        for (auto& sr : f.pants) sr->material = dress.pant.front();
    }
    connection->gumbolExpressions = Faces(Art().drivers[0].faces);
    connection->twiggaExpressions = Faces(Art().drivers[1].faces);
    connection->vargoExpressions = Faces(Art().drivers[2].faces);
    connection->chewkoExpressions = Faces(Art().raskoFaces);
    if (look.physics) {
        connection->hipConnection = CarHinge(*hip);
        connection->hipConnection->SetUseLimits(true);
        connection->hipConnection->SetLimits({-8, 8});
        connection->handConnection = CarHinge(*hand);
        connection->leftFootConnection = CarHinge(*foot);
        // The spring hangs the hip from the car a little above the seat (see
        // CharacterSpawner), so the figure bobs with the bumps.
        auto* spring = hip->AddComponent<engine::SpringJoint>();
        spring->SetAutoConfigureDistance(false);
        spring->SetDistance(0.6f);
        spring->SetFrequency(6.f);
        spring->SetDampingRatio(0.6f);
        connection->hipSpring = spring;
    }

    // A part's pivot is its joint to the parent, so the lower part's transform stands for the
    // joint: the shin's is the knee, the forearm's the elbow.
    auto* joints = root.AddComponent<game::RV_CharacterBody>();
    joints->hip = &hip->transform();
    joints->head = &head->transform();
    joints->shoulder = &upper->transform();
    joints->elbow = &fore->transform();
    joints->wrist = &hand->transform();
    joints->thigh = &thigh->transform();
    joints->knee = &shin->transform();
    joints->foot = &foot->transform();
}

}  // namespace

engine::Template DriverTemplate(int character, const DriverLook& look) {
    // Checked here because the id later indexes the name, art and dress arrays directly.
    if (character < 0 || character > 2) {
        Log::Warning(Str("driver model ", character, " does not exist; using TAVIK"));
        character = 0;
    }
    // The lambda takes its own copy of `look`, since it can run after this call has returned.
    return {kModelNames[character],
            [character, look](SceneObject& root) { BuildDriver(root, character, look); }};
}

// These templates use the default DriverLook, so the spawner gets rag-dolls with a white tint on
// the "Driver" sorting layer.
void SetDriverModels(game::CharacterSpawner& spawner) {
    spawner.tibbo = DriverTemplate(0);
    spawner.lunette = DriverTemplate(1);
    spawner.vargotheDon = DriverTemplate(2);
    spawner.dorrin = {};
}

void SetDriverModels(game::CharacterSpawnerUI& preview) {
    preview.tibbo = DriverTemplate(0);
    preview.lunette = DriverTemplate(1);
    preview.vargotheDon = DriverTemplate(2);
    preview.dorrin = {};
}

// One material object is made on the first call and shared by all callers, so changing it would
// change the look wherever it is in use.
std::shared_ptr<engine::Material> PreviousRunMaterial() {
    static const auto mat =
        engine::Material::Create("bwMat", Color(200 / 255.f, 200 / 255.f, 200 / 255.f, 230 / 255.f),
                                 engine::MaterialEffect::Grey);
    return mat;
}

Color GhostTint() { return {170 / 255.f, 215 / 255.f, 1.f, 120 / 255.f}; }

}  // namespace content
