#include "game/rivals/rv_input_data.h"

#include "engine/storage/json_file.h"
#include "game/rivals/rv_json.h"

namespace game {

using rv_json::Json;

std::string RV_InputData::ToJson() const {
    using rv_json::Of;
    Json j;
    j["selectedCharacterIndex"] = selectedCharacterIndex;
    j["selectedCarIndex"] = selectedCarIndex;
    j["inputValue"] = Of(inputValue);
    j["inputInterval"] = Of(inputInterval);
    j["distance"] = distance;
    j["currentVelocity"] = Of(currentVelocity);
    j["currentAngularVelocity"] = Of(currentAngularVelocity);
    j["methodName"] = Of(methodName);
    j["currentPosition"] = Of(currentPosition);
    j["currentRotation"] = Of(currentRotation);
    j["lastMomentPosition"] = Of(lastMomentPosition);
    j["lastMomentRotation"] = Of(lastMomentRotation);
    j["frontWheelIndex"] = frontWheelIndex;
    j["backWheelIndex"] = backWheelIndex;
    j["materialIndex"] = materialIndex;
    return engine::JsonFile::Dump(j, -1);
}

bool RV_InputData::FromJson(const std::string& text, RV_InputData& out, std::string* error) {
    Json j;
    std::string why;
    auto fail = [&](const std::string& w) {
        if (error) *error = w;
        return false;
    };
    if (!engine::JsonFile::Parse(text, j, &why)) return fail(why);
    if (!j.is_object()) return fail("the record is not a JSON object");
    RV_InputData r;
    using rv_json::Read;
    const bool ok = Read(j, "selectedCharacterIndex", r.selectedCharacterIndex, why) &&
                    Read(j, "selectedCarIndex", r.selectedCarIndex, why) &&
                    Read(j, "inputValue", r.inputValue, why) &&
                    Read(j, "inputInterval", r.inputInterval, why) &&
                    Read(j, "distance", r.distance, why) &&
                    Read(j, "currentVelocity", r.currentVelocity, why) &&
                    Read(j, "currentAngularVelocity", r.currentAngularVelocity, why) &&
                    Read(j, "methodName", r.methodName, why) &&
                    Read(j, "currentPosition", r.currentPosition, why) &&
                    Read(j, "currentRotation", r.currentRotation, why) &&
                    Read(j, "lastMomentPosition", r.lastMomentPosition, why) &&
                    Read(j, "lastMomentRotation", r.lastMomentRotation, why) &&
                    Read(j, "frontWheelIndex", r.frontWheelIndex, why) &&
                    Read(j, "backWheelIndex", r.backWheelIndex, why) &&
                    Read(j, "materialIndex", r.materialIndex, why);
    if (!ok) return fail(why);
    out = std::move(r);
    return true;
}

bool RV_InputData::operator==(const RV_InputData& o) const {
    using rv_json::SameRotations;
    return selectedCharacterIndex == o.selectedCharacterIndex &&
           selectedCarIndex == o.selectedCarIndex && inputValue == o.inputValue &&
           inputInterval == o.inputInterval && distance == o.distance &&
           currentVelocity == o.currentVelocity &&
           currentAngularVelocity == o.currentAngularVelocity && methodName == o.methodName &&
           currentPosition == o.currentPosition &&
           SameRotations(currentRotation, o.currentRotation) &&
           lastMomentPosition == o.lastMomentPosition &&
           SameRotations(lastMomentRotation, o.lastMomentRotation) &&
           frontWheelIndex == o.frontWheelIndex && backWheelIndex == o.backWheelIndex &&
           materialIndex == o.materialIndex;
}

}  // namespace game
