#include "game/rivals/rv_replay_player.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_replay_files.h"

namespace game {

using namespace engine;

namespace {

/// (1 - t) a + t b: exactly a at 0 and exactly b at 1, so a finished segment ends on its
/// sample and the next frame's comparison sees it there.
Vec2 Blend(Vec2 a, Vec2 b, float t) { return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y}; }

/// Linear blend along the shorter way round, as an angle about the screen axis in
/// degrees (normalising does not change the angle).
float Blend(Quat a, Quat b, float t) {
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y, (1 - t) * a.z + t * b.z,
           (1 - t) * a.w + t * b.w};
    if (q.z == 0 && q.w == 0) return a.Angle();
    return q.Angle();
}

}  // namespace

void RV_ReplayPlayer::OnCreated() {
    RV_CarData record;
    const std::string path = RV_ReplayFiles::PoseRecordPath();
    if (RV_ReplayFiles::Read(path, record)) {
        Log::Debug(Str("ghost: ", record.SampleCount(), " samples of the last run"));
        carData = std::move(record);
    } else {
        Log::Debug(Str("ghost: no usable record at ", path.empty() ? "(no data folder)" : path));
    }
}

void RV_ReplayPlayer::SetCharacter(RV_CharacterBody* character) {
    body = character;
    if (!playback_.IsRunning()) playback_ = StartRoutine(PlayGhostCar());
}

void RV_ReplayPlayer::Apply(size_t i, float t) {
    const RV_CarData& d = *carData;
    if (carBody) {
        carBody->SetPosition(Vec3(Blend(d.carBodyPosition[i], d.carBodyPosition[i + 1], t)));
        carBody->SetRotation(Blend(d.carBodyRotation[i], d.carBodyRotation[i + 1], t));
    }
    frontWheelShown_ = Blend(d.frontWheelPosition[i], d.frontWheelPosition[i + 1], t);
    if (carFrontWheel) {
        carFrontWheel->SetPosition(Vec3(frontWheelShown_));
        carFrontWheel->SetRotation(Blend(d.frontWheelRotation[i], d.frontWheelRotation[i + 1], t));
    }
    if (carRearWheel) {
        carRearWheel->SetPosition(
            Vec3(Blend(d.rearWheelPosition[i], d.rearWheelPosition[i + 1], t)));
        carRearWheel->SetRotation(Blend(d.rearWheelRotation[i], d.rearWheelRotation[i + 1], t));
    }
    if (!body) return;
    const std::vector<Quat>* lists[] = {&d.hip,   &d.head,  &d.shoulder, &d.elbow,
                                        &d.wrist, &d.thigh, &d.knee,     &d.foot};
    const auto joints = body->Joints();
    for (size_t j = 0; j < RV_CharacterBody::kJointCount; ++j)
        if (joints[j]) joints[j]->SetLocalRotation(Blend((*lists[j])[i], (*lists[j])[i + 1], t));
}

Routine RV_ReplayPlayer::PlayGhostCar() {
    if (!carData) {
        Destroy(&gameObject());
        co_return;
    }
    const RV_CarData& d = *carData;
    if (carRoot) carRoot->SetPosition({d.carRootPosition.x, d.carRootPosition.y, -0.2f});
    auto showWheel = [](const Ref<Transform>& wheel, const std::string& sprite) {
        if (!wheel || sprite.empty() || !Sprites::Has(sprite)) return;
        if (auto* sr = wheel->gameObject().GetComponent<SpriteRenderer>())
            sr->sprite = Sprites::Get(sprite);
    };
    showWheel(carFrontWheel, d.frontWheelSprite);
    showWheel(carRearWheel, d.rearWheelSprite);
    if (bodySprite) {
        std::shared_ptr<Material> found;
        for (const auto& m : materials)
            if (m && !d.carBodyMaterial.empty() && m->name == d.carBodyMaterial) found = m;
        bodySprite->material = found;
    }

    const size_t n = d.SampleCount();
    segment_ = 0;
    if (n < 2) co_return;
    frontWheelShown_ = carFrontWheel ? carFrontWheel->position().xy() : Vec2{};
    float t = 0;
    for (;;) {
        const Vec2 next = d.frontWheelPosition[segment_ + 1];
        if (frontWheelShown_.x == next.x || frontWheelShown_.y == next.y) {
            // This segment is done (or its end is level with the wheel): on to the next
            // one in the same frame.
            if (++segment_ >= n - 1) co_return;
            t = 0;
            continue;
        }
        // A blend that the frame steps bring to within rounding of 1 ends the segment.
        const float tc = t >= 1.f - 1e-4f ? 1.f : (t < 0 ? 0.f : t);
        Apply(segment_, tc);
        t += Time::deltaTime / d.frameInterval;
        co_await NextFrame();
    }
}

}  // namespace game
