/*
 * Plays a recorded run back on a replay car while the real car is hidden. Watch copies the record,
 * switches off the car's renderers, the panels and the follow camera, and lays a road; OnFrame
 * then advances t_, a position counted in samples, and poses car and camera from it. Stop switches
 * back on what Watch switched off. The playing_ flag guards both ends, so a repeated Watch or Stop
 * changes nothing. Pose has to run before FollowWithCamera, which reads the car body's position.
 */
#include "game/race/run_replay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_data_manager.h"
#include "game/world/ground_piece.h"
#include "game/world/smooth_follow_2d.h"
#include "game/world/vantor_sequencial.h"

namespace game {

using namespace engine;

namespace {

Vec2 Blend(Vec2 a, Vec2 b, float t) { return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y}; }

// The shorter way round between two recorded rotations, degrees about the screen axis.
float Blend(Quat a, Quat b, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so halfway gives 360 and not 180.
    // The fmod keeps the difference within one turn, so a single correction is enough.
    float from = a.Angle(), to = b.Angle();
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d * t;
}

}  // namespace

bool RunReplay::TakesBack() {
    // The frame number is compared as well because playing_ is already false once Stop has run,
    // yet other code in that same frame must still see the back press as used.
    return instance && (instance->playing_ || instance->stoppedFrame_ == Time::frameCount);
}

void RunReplay::OnCreated() {
    instance = this;
    if (carRoot) carRoot->gameObject().SetActive(false);
}

void RunReplay::OnDestroyed() {
    // Cleared only if it still points here, so that a newer instance is not dropped when an older
    // one goes.
    if (instance == this) instance = nullptr;
}

bool RunReplay::Watch() {
    if (playing_) return true;
    GameManager* gm = GameManager::instance;
    RV_DataManager* recorder = nullptr;
    if (gm && gm->player)
        recorder = gm->player->gameObject().GetComponentInParent<RV_DataManager>();
    // With fewer than two samples there is no stretch to blend across, and OnFrame would reach the
    // end at once.
    if (!recorder || recorder->SampleCount() < 2) {
        Log::Debug("watch the run: no record of this run to play");
        return false;
    }
    record_ = recorder->carData;  // a copy: the recorder may go on sampling
    t_ = 0;
    playing_ = true;
    Log::Debug(Str("watch the run: ", record_.SampleCount(), " samples"));
    // The real car steps aside while its run is replayed.
    hidden_.clear();
    // Only renderers that were enabled go on the list, so Stop does not switch on parts that were
    // off before the replay.
    for (Renderer* r : recorder->gameObject().GetComponentsInChildren<Renderer>(false))
        if (r->enabled()) {
            r->SetEnabled(false);
            hidden_.emplace_back(r);
        }
    if (panels) panels->SetEnabled(false);
    if (skipHint) skipHint->SetActive(true);
    if (SmoothFollow2D* follow = SmoothFollow2D::instance.get()) follow->SetEnabled(false);
    if (carRoot) carRoot->gameObject().SetActive(true);
    // LayRoad and Pose both read record_, so they have to follow the copy made above.
    LayRoad();
    Pose(0, 0);
    FollowWithCamera();
    return true;
}

void RunReplay::Stop() {
    if (!playing_) return;
    playing_ = false;
    stoppedFrame_ = Time::frameCount;
    for (auto& r : hidden_)
        if (r) r->SetEnabled(true);
    hidden_.clear();
    if (carRoot) carRoot->gameObject().SetActive(false);
    if (road_) Destroy(road_.get());
    road_ = nullptr;
    if (skipHint) skipHint->SetActive(false);
    if (panels) panels->SetEnabled(true);
    if (SmoothFollow2D* follow = SmoothFollow2D::instance.get()) follow->SetEnabled(true);
    // The race camera takes its car again at its next step.
    Log::Debug("watch the run: back to the panel");
}

void RunReplay::LayRoad() {
    auto* generator = SceneObject::FindObjectOfType<VantorSequencial>();
    if (!generator || !generator->thisTransform || record_.SampleCount() == 0) return;
    // Both bounds start from the first sample, which exists because an empty record has returned
    // above.
    float lo = record_.carBodyPosition.front().x, hi = lo;
    for (const Vec2& p : record_.carBodyPosition) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    // A run laid from its start: piece k begins where the widths of the pieces before it end.
    const Vec3 origin = generator->thisTransform->position();
    SceneObject* road = SceneObject::Create("ReplayRoad");
    road_ = road;
    float x = origin.x;
    int copies = 0;
    for (const auto& piece : generator->terrains) {
        if (!piece) continue;
        const float w = piece->Width();
        // Keeps the pieces that touch the run widened by 40 units on each side. For a run from 0
        // to 100 over pieces 50 wide laid from 0, those at 0, 50 and 100 are copied; then x is
        // 150, past 140, and the loop ends.
        if (x + w >= lo - 40 && x <= hi + 40) {
            const Vec3 at = piece->transform().position();
            for (MeshRenderer* m :
                 piece->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
                // Only the mesh's own flags are tested, so one whose parent is inactive is still
                // copied.
                if (!m->gameObject().activeSelf() || !m->enabled()) continue;
                SceneObject* o = SceneObject::Create(m->gameObject().name, &road->transform());
                // The offset keeps a mesh's place within its piece: a mesh at 310 in a piece at
                // 300 lands at 60 when the piece's slot begins at 50. Depth is taken over
                // unchanged.
                const Vec3 offset = m->transform().position() - at;
                o->transform().SetPosition(
                    {x + offset.x, origin.y + offset.y, m->transform().position().z});
                o->transform().SetLocalScale(m->transform().lossyScale());
                auto* copy = o->AddComponent<MeshRenderer>();
                copy->SetMesh(m->mesh());
                copy->sprite = m->sprite;
                copy->color = m->color;
                copy->material = m->material;
                copy->sortingLayerName = m->sortingLayerName;
                copy->sortingOrder = m->sortingOrder;
                ++copies;
            }
        }
        // Skipped pieces advance x too, or every later piece would lie too far left.
        x += w;
        if (x > hi + 40) break;
    }
    Log::Debug(Str("watch the run: ", copies, " road meshes from x ", lo, " to ", hi));
}

void RunReplay::Pose(size_t i, float f) {
    const RV_CarData& d = record_;
    const size_t n = d.SampleCount();
    if (n == 0) return;
    // Both indices are clamped, so at the last sample i and j are equal and the blend returns that
    // sample whatever f is.
    i = std::min(i, n - 1);
    const size_t j = std::min(i + 1, n - 1);
    if (carBody) {
        carBody->SetPosition(Vec3(Blend(d.carBodyPosition[i], d.carBodyPosition[j], f)));
        carBody->SetRotation(Blend(d.carBodyRotation[i], d.carBodyRotation[j], f));
    }
    if (carFrontWheel) {
        carFrontWheel->SetPosition(
            Vec3(Blend(d.frontWheelPosition[i], d.frontWheelPosition[j], f)));
        carFrontWheel->SetRotation(Blend(d.frontWheelRotation[i], d.frontWheelRotation[j], f));
    }
    if (carRearWheel) {
        carRearWheel->SetPosition(Vec3(Blend(d.rearWheelPosition[i], d.rearWheelPosition[j], f)));
        carRearWheel->SetRotation(Blend(d.rearWheelRotation[i], d.rearWheelRotation[j], f));
    }
}

void RunReplay::FollowWithCamera() {
    Camera* cam = Camera::main();
    if (!cam || !carBody) return;
    // Where the race camera holds its car: 30 % from the left, half height.
    const Vec3 p = carBody->position();
    const Vec3 c = cam->transform().position();
    // With a half width of 10 the camera stands 4 to the right of the car, which puts the car 6
    // into a view 20 wide, at 30 %.
    cam->transform().SetPosition({p.x + 0.4f * cam->HalfWidth(), p.y, c.z});
}

void RunReplay::OnFrame() {
    if (!playing_) return;
    if (Input::BackPressed()) {
        Stop();
        return;
    }
    // An interval of zero or less falls back to 0.1 s, which also keeps the division below valid.
    const float interval = record_.frameInterval > 0 ? record_.frameInterval : 0.1f;
    // Converts seconds to samples: a 0.02 s frame at an interval of 0.1 s adds 0.2. Unscaled time
    // keeps it moving while timeScale is 0.
    t_ += Time::unscaledDeltaTime / interval;
    const size_t n = record_.SampleCount();
    // Watch lets in only records of two samples or more, so the unsigned n - 1 cannot wrap.
    if (t_ >= static_cast<float>(n - 1)) {
        Pose(n - 1, 0);
        FollowWithCamera();
        Stop();
        return;
    }
    // The whole part picks the sample and the rest is the blend: 3.25 shows sample 3 a quarter of
    // the way to sample 4.
    const size_t i = static_cast<size_t>(t_);
    Pose(i, t_ - static_cast<float>(i));
    FollowWithCamera();
}

}  // namespace game
