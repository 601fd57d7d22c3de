#include "game/rivals/rv_car_data.h"

#include <algorithm>

#include "engine/storage/json_file.h"
#include "game/rivals/rv_json.h"

namespace game {

using rv_json::Json;
using rv_json::SameRotations;

namespace {

/// A wheel sprite by name; any other form (an object reference of another engine) is a
/// sprite that cannot be resolved, so the ghost keeps its own wheels.
void ReadSpriteName(const Json& record, const char* key, std::string& out) {
    auto it = record.find(key);
    out = it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

size_t RV_CarData::SampleCount() const {
    size_t n = carBodyPosition.size();
    for (size_t s :
         {carBodyRotation.size(), frontWheelPosition.size(), frontWheelRotation.size(),
          rearWheelPosition.size(), rearWheelRotation.size(), hip.size(), head.size(),
          shoulder.size(), elbow.size(), wrist.size(), thigh.size(), knee.size(), foot.size()})
        n = std::min(n, s);
    return n;
}

std::string RV_CarData::ToJson() const {
    using rv_json::Of;
    Json j;
    j["frameInterval"] = frameInterval;
    j["carBodyMaterial"] = carBodyMaterial;
    j["frontWheelSprite"] = frontWheelSprite;
    j["rearWheelSprite"] = rearWheelSprite;
    j["carRootPosition"] = Of(carRootPosition);
    j["carBodyPosition"] = Of(carBodyPosition);
    j["carBodyRotation"] = Of(carBodyRotation);
    j["frontWheelPosition"] = Of(frontWheelPosition);
    j["frontWheelRotation"] = Of(frontWheelRotation);
    j["rearWheelPosition"] = Of(rearWheelPosition);
    j["rearWheelRotation"] = Of(rearWheelRotation);
    j["hip"] = Of(hip);
    j["head"] = Of(head);
    j["shoulder"] = Of(shoulder);
    j["elbow"] = Of(elbow);
    j["wrist"] = Of(wrist);
    j["thigh"] = Of(thigh);
    j["knee"] = Of(knee);
    j["foot"] = Of(foot);
    return engine::JsonFile::Dump(j, -1);
}

bool RV_CarData::FromJson(const std::string& text, RV_CarData& out, std::string* error) {
    Json j;
    std::string why;
    auto fail = [&](const std::string& w) {
        if (error) *error = w;
        return false;
    };
    if (!engine::JsonFile::Parse(text, j, &why)) return fail(why);
    if (!j.is_object()) return fail("the record is not a JSON object");
    RV_CarData r;
    using rv_json::Read;
    const bool ok = Read(j, "frameInterval", r.frameInterval, why) &&
                    Read(j, "carBodyMaterial", r.carBodyMaterial, why) &&
                    Read(j, "carRootPosition", r.carRootPosition, why) &&
                    Read(j, "carBodyPosition", r.carBodyPosition, why) &&
                    Read(j, "carBodyRotation", r.carBodyRotation, why) &&
                    Read(j, "frontWheelPosition", r.frontWheelPosition, why) &&
                    Read(j, "frontWheelRotation", r.frontWheelRotation, why) &&
                    Read(j, "rearWheelPosition", r.rearWheelPosition, why) &&
                    Read(j, "rearWheelRotation", r.rearWheelRotation, why) &&
                    Read(j, "hip", r.hip, why) && Read(j, "head", r.head, why) &&
                    Read(j, "shoulder", r.shoulder, why) && Read(j, "elbow", r.elbow, why) &&
                    Read(j, "wrist", r.wrist, why) && Read(j, "thigh", r.thigh, why) &&
                    Read(j, "knee", r.knee, why) && Read(j, "foot", r.foot, why);
    if (!ok) return fail(why);
    ReadSpriteName(j, "frontWheelSprite", r.frontWheelSprite);
    ReadSpriteName(j, "rearWheelSprite", r.rearWheelSprite);
    // A zero or negative interval would make the playback divide by zero.
    if (!(r.frameInterval > 0)) return fail("field \"frameInterval\" is not above 0");
    out = std::move(r);
    return true;
}

bool RV_CarData::operator==(const RV_CarData& o) const {
    return frameInterval == o.frameInterval && carBodyMaterial == o.carBodyMaterial &&
           frontWheelSprite == o.frontWheelSprite && rearWheelSprite == o.rearWheelSprite &&
           carRootPosition == o.carRootPosition && carBodyPosition == o.carBodyPosition &&
           SameRotations(carBodyRotation, o.carBodyRotation) &&
           frontWheelPosition == o.frontWheelPosition &&
           SameRotations(frontWheelRotation, o.frontWheelRotation) &&
           rearWheelPosition == o.rearWheelPosition &&
           SameRotations(rearWheelRotation, o.rearWheelRotation) && SameRotations(hip, o.hip) &&
           SameRotations(head, o.head) && SameRotations(shoulder, o.shoulder) &&
           SameRotations(elbow, o.elbow) && SameRotations(wrist, o.wrist) &&
           SameRotations(thigh, o.thigh) && SameRotations(knee, o.knee) &&
           SameRotations(foot, o.foot);
}

}  // namespace game
