#include "game/rivals/rv_replay_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_replay_files.h"

namespace game {

using namespace engine;

namespace {

/// (1 - t) a + t b: exactly a at 0 and exactly b at 1.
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

/// The race is live: its clock runs (no race manager, as in a bare scene: always).
bool RaceLive() {
    const GameManager* gm = GameManager::instance.get();
    return !gm || gm->gameStarted;
}

}  // namespace

void RV_ReplayPlayer::Load(int raceLevel) {
    level = raceLevel;
    carData.reset();
    const std::string path = RV_ReplayFiles::PoseRecordPath(raceLevel);
    RV_CarData record;
    if (RV_ReplayFiles::Read(path, record)) {
        if (record.level < 0) {
            record.level = raceLevel;  // a record without its level: the file's name says it
        } else if (record.level != raceLevel) {
            Log::Warning(Str("replay ", path, " was driven on level ", record.level,
                             " and is not replayed on level ", raceLevel));
            return;
        }
        Log::Debug(
            Str("ghost: ", record.SampleCount(), " samples of the last run on level ", raceLevel));
        carData = std::move(record);
        return;
    }
    const std::string legacy = RV_ReplayFiles::LegacyPoseRecordPath();
    RV_CarData old;
    if (RV_ReplayFiles::Exists(legacy) && RV_ReplayFiles::Read(legacy, old)) {
        // The single record of older versions names no level: it is of whichever level its
        // run was on, and on another level's road it drives through the ground or the air.
        // It loads but is not replayed, and stays where it is.
        Log::Debug(Str("ghost: ", legacy, " (", old.SampleCount(),
                       " samples) was recorded before records named their level and is not "
                       "replayed; the next death on level ",
                       raceLevel, " records its ghost"));
        return;
    }
    Log::Debug(Str("ghost: no usable record at ", path.empty() ? "(no data folder)" : path));
}

void RV_ReplayPlayer::OnStarted() {
    // Nothing to replay: gone before its first frame is drawn, driver seated or not.
    if (!carData) Destroy(&gameObject());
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
    if (carFrontWheel) {
        carFrontWheel->SetPosition(
            Vec3(Blend(d.frontWheelPosition[i], d.frontWheelPosition[i + 1], t)));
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

void RV_ReplayPlayer::ShowAt(double seconds) {
    const RV_CarData::SamplePoint p = carData->PointAt(seconds);
    segment_ = p.i;
    Apply(p.i, p.t);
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
    std::shared_ptr<Material> paint;
    for (const auto& m : materials)
        if (m && !d.carBodyMaterial.empty() && m->name == d.carBodyMaterial) paint = m;
    if (bodySprite) bodySprite->material = paint;
    if (bodyExtra) bodyExtra->material = paint;

    const size_t n = d.SampleCount();
    segment_ = 0;
    if (n < 2) co_return;
    const double end = static_cast<double>(n - 1) * d.frameInterval;
    // Until this run goes live the ghost stands where the recorded car stood when its own
    // run went live; from then on both runs' clocks advance together.
    clock_ = d.StartTime();
    for (;;) {
        ShowAt(clock_);
        if (clock_ >= end) co_return;  // the last pose stays
        co_await NextFrame();
        if (RaceLive()) clock_ += Time::deltaTime;
    }
}

}  // namespace game
