/*
 * Builds a complete driving scene in one pass and supplies the two components that run it.
 * BuildSandboxScene creates the camera, ground, car, sound and UI, then wires them together
 * through Ref fields, so the components contain no setup code. In each physics step SandboxDriver
 * turns input into motor speed, air torque, engine pitch and exhaust rate; each frame it writes
 * the speed text, and after the frame SandboxFollow moves the camera. One line of points from
 * Hills feeds the collider and both ground meshes, so the drawn ground matches what the wheels
 * touch.
 */
#include "content/sandbox_scene.h"

#include <cmath>

#include "content/layers.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/chain_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_joint.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/vehicle/paddle_actions.h"

namespace content {

using namespace engine;

namespace {

/// Drives the sandbox car straight from the engine's input: the paddles (keys, controller
/// triggers, the on-screen buttons) turn the rear wheel's motor, and in the air they turn
/// the car. The engine sound's pitch follows the throttle.
class SandboxDriver : public Component {
  public:
    // BuildSandboxScene fills these references. The physics step does nothing without body and
    // rear; the others are optional and are tested before use.
    Ref<RigidBody> body;
    Ref<WheelJoint> rear;
    Ref<AudioSource> engineSound;
    Ref<ParticleSystem> exhaust;
    Ref<Text> speedText;
    Ref<Button> gasButton, brakeButton;  ///< held by a finger, the mouse or a paddle binding
    float motorSpeed = 1800;             ///< degrees per second at full throttle
    float airTorque = 12;                ///< N·m

    // Gas wins when both paddles are held, so input is 1, -1 or 0. With no input the motor is
    // switched off rather than given speed zero, because a running motor at zero speed would hold
    // the wheel back instead of letting it roll.
    void OnPhysicsStep() override {
        if (!body || !rear) return;
        const bool gas = Input::IsActionHeld(game::PaddleActions::Throttle()) ||
                         (gasButton && gasButton->isHeld());
        const bool brake = Input::IsActionHeld(game::PaddleActions::Brake()) ||
                           (brakeButton && brakeButton->isHeld());
        const float input = gas ? 1.f : (brake ? -1.f : 0.f);
        rear->SetUseMotor(input != 0);
        // Negative motor speed turns the wheel forward.
        rear->SetMotorSpeed(-input * motorSpeed);
        // Positive torque turns counter-clockwise, so in the air gas lifts the nose of a car
        // facing right and brake lowers it. The ground test keeps this torque out of normal
        // driving.
        if (!Grounded()) body->AddTorque(input * airTorque);
        const float target = gas ? 2.4f : 1.f;
        // Closes part of the remaining gap each step, capped at the whole gap so a long step
        // cannot overshoot. With a deltaTime of 0.02 the share is 0.1: going from 1 towards 2.4,
        // the pitch becomes 1.14 and then 1.266.
        pitch_ += (target - pitch_) * std::min(1.f, Time::deltaTime * 5.f);
        if (engineSound) engineSound->SetPitch(pitch_);
        if (exhaust) exhaust->emission.rateOverTime = gas ? 30.f : 6.f;
    }
    // The factor 3.6 turns metres per second into km/h and the cast drops the fraction, so 10.5
    // m/s shows as 37. Magnitude has no sign, so reversing shows a positive speed too.
    void OnFrame() override {
        if (speedText && body)
            speedText->SetText(
                std::to_string(static_cast<int>(body->velocity().magnitude() * 3.6f)) + " km/h");
    }
    float pitch() const { return pitch_; }

  private:
    // The ray points down in the world, not along the car, so a car lying on its roof close to the
    // ground also counts as grounded. The layer mask keeps the ray from reporting the car's own
    // hull or wheels.
    bool Grounded() const {
        // A short ray down from the body to the ground layer.
        RaycastHit hit = Physics::Raycast(body->position(), {0, -1}, 1.6f, 1u << kGroundLayer);
        return static_cast<bool>(hit);
    }
    // Smoothed engine pitch carried from step to step; it starts at the idle value.
    float pitch_ = 1;
};

/// Keeps the camera on the car, a third from the left.
class SandboxFollow : public Component {
  public:
    Ref<Transform> target;
    // The camera keeps its own z, since taking the car's would move it into the plane of the
    // pictures. With a half width of 10 it sits 4 units ahead of the car, which leaves the car 6
    // of 20 units, or 30 per cent, from the left edge.
    void OnAfterFrame() override {
        if (!target) return;
        Camera* cam = GetComponent<Camera>();
        Vec3 p = target->position();
        const float ahead = cam ? cam->HalfWidth() * 0.4f : 4.f;
        transform().SetPosition({p.x + ahead, p.y + 1.5f, transform().position().z});
    }
};

// Samples the height every 2 units from x = -40 to 400, giving 221 points in rising x order. Two
// sines of different wavelength shape the hills. Past x = 60 a climb of 0.04 per unit is added,
// which starts from zero and so leaves no step; at x = 160 it amounts to 4 units.
std::vector<Vec2> Hills() {
    std::vector<Vec2> line;
    for (float x = -40; x <= 400; x += 2.f)
        line.push_back({x, 2.2f * std::sin(x * 0.09f) + 1.4f * std::sin(x * 0.031f + 1.f) +
                               (x > 60 ? (x - 60) * 0.04f : 0.f)});
    return line;
}

}  // namespace

void BuildSandboxScene() {
    // --- camera ---
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 3, -15});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 7;
    cam->backgroundColor = Color::Hex(0x8fd3ff);
    auto* follow = camObj->AddComponent<SandboxFollow>();

    // --- hilly ground: a chain collider (listed right to left, the way it faces up) ---
    std::vector<Vec2> surface = Hills();
    SceneObject* ground = SceneObject::Create("Ground");
    ground->layer = kGroundLayer;
    auto* chain = ground->AddComponent<ChainCollider>();
    // Hills returns its points left to right, so the reverse iterators give the order the collider
    // needs. The two meshes take the line unreversed.
    chain->SetPoints(std::vector<Vec2>(surface.rbegin(), surface.rend()));
    chain->SetMaterial({0.9f, 0.f});
    auto* fill = ground->AddComponent<MeshRenderer>();
    fill->SetMesh(Mesh::AreaBelow(surface, -12.f, {4, 4}));
    fill->sprite = Sprites::Get("ground0_fill");
    fill->sortingLayerName = "Ground";
    SceneObject* edge = SceneObject::Create("Edge", &ground->transform());
    auto* strip = edge->AddComponent<MeshRenderer>();
    strip->SetMesh(Mesh::Strip(surface, 0.6f, 0.45f, 2.f));
    strip->sprite = Sprites::Get("ground0_edge");
    strip->sortingLayerName = "Ground";
    // Fill and edge share one sorting layer, so the higher order is what puts the edge strip on
    // top.
    strip->sortingOrder = 1;

    // --- the car: a hull on two wheel joints, the rear one with the motor ---
    SceneObject* car = SceneObject::Create("SandboxCar");
    // Hull and wheels use a layer other than the ground's, which the ray in Grounded relies on.
    car->layer = kAICarLayer;
    car->transform().SetPosition({0, 6, 0});
    auto* body = car->AddComponent<RigidBody>();
    auto* hull = car->AddComponent<PolygonCollider>();
    // The outline is convex and runs counter-clockwise from the lower rear corner. Its flat bottom
    // at -0.35 lies above the wheel centres at -0.45, so the wheels reach the ground first.
    hull->SetPoints({{-1.5f, -0.35f},
                     {1.5f, -0.35f},
                     {1.5f, 0.1f},
                     {0.2f, 0.8f},
                     {-1.1f, 0.8f},
                     {-1.5f, 0.2f}});
    hull->SetDensity(3.f);
    body->SetCenterOfMass({0.2f, -0.3f});  // low and a little forward: no wheelies
    auto* pic = car->AddComponent<SpriteRenderer>();
    pic->sprite = Sprites::Get("car0_body");
    pic->color = Color::Hex(0xe84a3c);
    pic->sortingLayerName = "Vehicle";
    SceneObject* trim = SceneObject::Create("Trim", &car->transform());
    auto* trimPic = trim->AddComponent<SpriteRenderer>();
    trimPic->sprite = Sprites::Get("car0_trim");
    trimPic->sortingLayerName = "Vehicle";
    trimPic->sortingOrder = 1;

    // Makes a wheel as a root object with its own body and ties it to the car by a joint that
    // lives on the car. The position is given in the car's space, and the added 6 repeats the
    // car's start height: change both together, or the joint starts out stretched. The rear wheel
    // at (-1, -0.45) is thus created at (-1, 5.55).
    auto wheel = [&](const char* name, Vec2 at) {
        SceneObject* w = SceneObject::Create(name);
        w->layer = kAICarLayer;
        w->transform().SetPosition({at.x, at.y + 6, 0});
        w->AddComponent<RigidBody>();
        auto* c = w->AddComponent<CircleCollider>();
        c->SetRadius(0.45f);
        c->SetDensity(1.f);
        c->SetMaterial({1.6f, 0.f});
        auto* s = w->AddComponent<SpriteRenderer>();
        s->sprite = Sprites::Get("wheel0");
        s->sortingLayerName = "Vehicle";
        s->sortingOrder = 2;
        w->transform().SetLocalScale({0.9f, 0.9f, 1});
        auto* j = car->AddComponent<WheelJoint>();
        j->SetConnectedBody(w->GetComponent<RigidBody>());
        j->SetAnchor(at);
        j->SetAxis({0, 1});
        j->SetSuspension({4.f, 0.7f});
        return j;
    };
    WheelJoint* rear = wheel("RearWheel", {-1.0f, -0.45f});
    // Only the rear joint gets a torque limit and goes to the driver. The joint returned for the
    // front wheel is not kept, so nothing here drives that wheel.
    rear->SetMaxMotorTorque(30.f);
    wheel("FrontWheel", {1.05f, -0.45f});
    // The follow component was made before the car existed, so it receives its target here;
    // without one it leaves the camera alone.
    follow->target = &car->transform();

    // --- exhaust and engine sound ---
    SceneObject* pipe = SceneObject::Create("Exhaust", &car->transform());
    pipe->transform().SetLocalPosition({-1.6f, -0.1f, 0});
    auto* smoke = pipe->AddComponent<ParticleSystem>();
    smoke->main.startLifetime = {0.6f, 1.2f};
    smoke->main.startSpeed = {0.5f, 1.5f};
    smoke->main.startSize = {0.2f, 0.45f};
    smoke->main.startColor = {Color(0.8f, 0.8f, 0.82f, 0.7f), Color(0.6f, 0.6f, 0.62f, 0.5f)};
    // World space leaves each puff where it came out while the car drives on, and the slightly
    // negative gravity makes it rise.
    smoke->main.simulationSpace = ParticleSpace::World;
    smoke->main.gravityModifier = -0.05f;
    smoke->shape.direction = 160;
    // The idle rate, equal to the one the driver sets whenever gas is not held, so the smoke does
    // not jump on the first step.
    smoke->emission.rateOverTime = 6;
    smoke->sizeOverLifetime = {true, 1.f, 2.2f};
    smoke->colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
    smoke->texture = Sprites::Get("fx_smoke");
    smoke->sortingLayerName = "Effects";
    auto* sound = car->AddComponent<AudioSource>();
    sound->clip = Sound("engine_loop");
    sound->SetLoop(true);
    sound->SetVolume(0.7f);
    sound->playOnAwake = true;

    auto* driver = car->AddComponent<SandboxDriver>();
    driver->body = body;
    driver->rear = rear;
    driver->engineSound = sound;
    driver->exhaust = smoke;

    // --- UI: a panel with a button and texts in English and Hindi, and the two paddles ---
    Canvas* ui = UiFactory::CreateCanvas("SandboxUI");
    ui->scaleMode = CanvasScaleMode::Expand;  // fits any window
    Transform* root = &ui->transform();
    Image* panel =
        UiFactory::CreateImage("Panel", root, Sprites::Get("ui_panel"), {-620, 330}, {620, 360});
    UiFactory::CreateText("Title", &panel->transform(), "Hillvex sandbox", {0, 120}, {560, 70}, 46)
        ->color = Color::Hex(0x2b3a67);
    UiFactory::CreateText("Hindi", &panel->transform(), "पहाड़ी सड़क पर गाड़ी चलाओ", {0, 50},
                          {560, 70}, 40)
        ->color = Color::Hex(0x2b3a67);
    driver->speedText =
        UiFactory::CreateText("Speed", &panel->transform(), "0 km/h", {0, -20}, {560, 60}, 38);
    driver->speedText->color = Color::Hex(0x2b3a67);
    Button* reset =
        UiFactory::CreateButton("ResetButton", &panel->transform(), Sprites::Get("ui_btn_green"),
                                "Reset", {0, -110}, {320, 100});
    // Clearing both velocities matters as much as moving the car: a body keeps its speed when it
    // is placed elsewhere, so a car reset in mid-fall would go on falling just as fast.
    reset->onClick.Add(reset, [car, b = Ref<RigidBody>(body)] {
        car->transform().SetPosition({0, 6, 0});
        car->transform().SetRotation(0);
        if (b) {
            b->SetVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
    });
    Button* gas = UiFactory::CreateButton("Throttle", root, Sprites::Get("ui_paddle_gas_up"), "",
                                          {780, -340}, {260, 260});
    // The paddle names the same action that the driver polls, so on-screen and bound input share
    // one definition.
    gas->action = game::PaddleActions::Throttle();
    gas->pressedSprite = Sprites::Get("ui_paddle_gas_pressed");
    gas->transition = SelectionTransition::SpriteSwap;
    Button* brake = UiFactory::CreateButton("Brake", root, Sprites::Get("ui_paddle_brake_up"), "",
                                            {-780, -340}, {260, 260});
    brake->action = game::PaddleActions::Brake();
    brake->pressedSprite = Sprites::Get("ui_paddle_brake_pressed");
    brake->transition = SelectionTransition::SpriteSwap;
    // The buttons exist only from this point, later than the driver. Its physics step tests both
    // for null, so this order does no harm.
    driver->gasButton = gas;
    driver->brakeButton = brake;
}

}  // namespace content
