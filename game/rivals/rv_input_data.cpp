/*
 * Turns an input record into JSON text and back. A single field list serves both directions:
 * ToJson hands it a writer and FromJson a reader, so both use the same keys. Reading fills a
 * temporary record, which replaces the caller's only after the text and its fields have been
 * accepted.
 */
#include "game/rivals/rv_input_data.h"

#include "engine/storage/json_file.h"
#include "game/rivals/rv_json.h"

namespace game {

using rv_json::Json;

namespace {

// Every field of the record once, in the file's order: writing and reading walk this list.
template <class Record, class F>
void Fields(Record& r, F&& f) {
    f("selectedCharacterIndex", r.selectedCharacterIndex);
    f("selectedCarIndex", r.selectedCarIndex);
    f("inputValue", r.inputValue);
    f("inputInterval", r.inputInterval);
    f("distance", r.distance);
    f("currentVelocity", r.currentVelocity);
    f("currentAngularVelocity", r.currentAngularVelocity);
    f("methodName", r.methodName);
    f("currentPosition", r.currentPosition);
    f("currentRotation", r.currentRotation);
    f("lastMomentPosition", r.lastMomentPosition);
    f("lastMomentRotation", r.lastMomentRotation);
    f("frontWheelIndex", r.frontWheelIndex);
    f("backWheelIndex", r.backWheelIndex);
    f("materialIndex", r.materialIndex);
}

// The plain overloads win over the template for int and float, which rv_json::Of has no form for;
// the lists go to the template.
Json Value(int v) { return v; }
Json Value(float v) { return v; }
template <class T>
Json Value(const T& v) {
    return rv_json::Of(v);
}

}  // namespace

std::string RV_InputData::ToJson() const {
    Json j;
    Fields(*this, [&j](const char* key, const auto& value) { j[key] = Value(value); });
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
    // A key missing from the text ends up with this fresh record's default, not with what `out`
    // held before.
    RV_InputData r;
    bool ok = true;  // the first field of the wrong shape stops the read
    // Later keys are still visited after a failure, but the short circuit skips their Read, so
    // `why` keeps the first message.
    Fields(r, [&](const char* key, auto& value) { ok = ok && rv_json::Read(j, key, value, why); });
    if (!ok) return fail(why);
    out = std::move(r);
    return true;
}

// Spelled out apart from Fields, so a new field has to be added here too. Floats are compared
// exactly, with no tolerance.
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
