/*
 * Turns cars.json into paints, hero cars and rival cars, loaded on the first call of Get and kept
 * until the process ends. Parse checks the document, reads the paints, then sends each car entry
 * through ReadCar, which resolves the wheel and paint sets the entry names and finishes with Sane.
 * A broken car costs only its own entry, while a JSON type error outside the car entries ends the
 * parse and keeps what was added before it. Hero and Rival look cars up by their position in the
 * loaded lists.
 */
#include "content/cars/car_catalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;
using engine::Log;
using engine::Str;
using engine::Vec2;

Vec2 ReadVec2(const Json& j) {
    // Anything but an array starting with two numbers gives the default vector instead of an
    // error, so callers can pass an empty array for a missing key. Further elements are ignored.
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return {};
    return {j[0].get<float>(), j[1].get<float>()};
}

TriggerBox ReadBox(const Json& j) {
    // All or nothing: fewer than four numbers leaves the box at its defaults. [0, 1, 2, 0.5] gives
    // centre (0, 1) and size (2, 0.5).
    TriggerBox b;
    if (j.is_array() && j.size() >= 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
        j[3].is_number()) {
        b.centre = {j[0].get<float>(), j[1].get<float>()};
        b.size = {j[2].get<float>(), j[3].get<float>()};
    }
    return b;
}

std::vector<float> ReadFloats(const Json& j) {
    // Entries that are not numbers are dropped and the later ones close up: [1, "x", 3] gives {1,
    // 3}.
    std::vector<float> out;
    if (j.is_array())
        for (const auto& v : j)
            if (v.is_number()) out.push_back(v.get<float>());
    return out;
}

WheelData ReadWheel(const Json& j) {
    WheelData w;
    w.position = ReadVec2(j.value("position", Json::array()));
    // A missing key keeps WheelData's own default, but a present value of the wrong type throws,
    // and the catch in Parse then rejects the whole car.
    w.radius = j.value("radius", w.radius);
    w.mass = j.value("mass", w.mass);
    return w;
}

/// Every number a car is built from is finite and of a size a car can have: Box2D asserts
/// on huge or degenerate shapes, and a zero or negative mass or radius breaks the joints.
bool Sane(const CarData& c) {
    constexpr float kMaxLength = 100;  // m: no part of a car is this far from its body
    auto len = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxLength; };
    auto vec = [&](Vec2 v) { return len(v.x) && len(v.y); };
    // For quantities that must be above zero, such as masses and radii; nonNeg below also lets 0
    // through, as for drag, friction and torque.
    auto pos = [&](float v, float hi) { return std::isfinite(v) && v > 0 && v <= hi; };
    auto nonNeg = [&](float v, float hi) { return std::isfinite(v) && v >= 0 && v <= hi; };
    for (Vec2 v : c.shape)
        if (!vec(v)) return false;
    // Upgrade values may be zero or negative; only their size is limited.
    for (const auto* list : {&c.engineUpgrade, &c.speedUpgrade, &c.rotateUpgrade, &c.fuelUpgrade})
        for (float v : *list)
            if (!std::isfinite(v) || std::fabs(v) > 1e7f) return false;
    // The extra body part is optional, so its position is tested only when there is one.
    return vec(c.centerOfMass) && vec(c.back.position) && vec(c.front.position) &&
           pos(c.back.radius, kMaxLength) && pos(c.front.radius, kMaxLength) &&
           pos(c.back.mass, 1e5f) && pos(c.front.mass, 1e5f) && pos(c.mass, 1e6f) &&
           nonNeg(c.angularDrag, 1e4f) && nonNeg(c.wheelFriction, 1e3f) &&
           pos(c.suspensionFrequency, 1e3f) && nonNeg(c.suspensionDamping, 1e3f) &&
           nonNeg(c.motorTorque, 1e7f) && vec(c.rearDust) && vec(c.frontDust) && vec(c.exhaust) &&
           vec(c.shadow) && vec(c.hip) && vec(c.roof.centre) && vec(c.roof.size) &&
           vec(c.pickup.centre) && vec(c.pickup.size) && (!c.extra || vec(c.extra->position));
}

// Expects a fresh CarData, since shape points are appended to it. On false, or when a field of the
// wrong type throws, the car may be half filled and the caller has to discard it.
bool ReadCar(const Json& j, const Json& wheelSets, const Json& paintSets, CarData& c) {
    if (!j.is_object() || !j.contains("name") || !j.contains("body") || !j.contains("wheels"))
        return false;
    c.name = j.value("name", "");
    // A car without a title shows its name, so the name has to be read first.
    c.title = j.value("title", c.name);
    c.icon = j.value("icon", "");
    c.carID = j.value("carID", 0);
    const Json& body = j["body"];
    c.bodySprite = body.value("sprite", "");
    c.trimSprite = body.value("trim", "");
    c.mass = body.value("mass", c.mass);
    c.angularDrag = body.value("angularDrag", c.angularDrag);
    c.centerOfMass = ReadVec2(body.value("centerOfMass", Json::array()));
    const Json shape = body.value("shape", Json::array());
    for (const auto& p : shape) c.shape.push_back(ReadVec2(p));
    if (body.contains("extra")) {
        const Json& e = body["extra"];
        c.extra = BodyExtraData{e.value("sprite", ""), e.value("trim", ""),
                                ReadVec2(e.value("position", Json::array()))};
    }
    const Json& wheels = j["wheels"];
    c.back = ReadWheel(wheels.value("back", Json::object()));
    c.front = ReadWheel(wheels.value("front", Json::object()));
    c.wheelFriction = wheels.value("friction", c.wheelFriction);
    const Json susp = j.value("suspension", Json::object());
    c.suspensionFrequency = susp.value("frequency", c.suspensionFrequency);
    c.suspensionDamping = susp.value("damping", c.suspensionDamping);
    c.motorTorque = j.value("motorTorque", c.motorTorque);
    c.engineUpgrade = ReadFloats(j.value("engineUpgrade", Json::array()));
    c.speedUpgrade = ReadFloats(j.value("speedUpgrade", Json::array()));
    c.rotateUpgrade = ReadFloats(j.value("rotateUpgrade", Json::array()));
    c.fuelUpgrade = ReadFloats(j.value("fuelUpgrade", Json::array()));
    const Json prices = j.value("upgradePrices", Json::object());
    // Reads up to the first entry that is not a whole number of 0 or more: [100, 250, "x", 900]
    // gives {100, 250}. Stopping, rather than skipping the entry, keeps 900 from sliding into the
    // third place.
    auto priceTable = [&](const char* key) {
        std::vector<int> out;
        for (const auto& v : prices.value(key, Json::array())) {
            if (!v.is_number_integer() || v.get<long long>() < 0) {
                Log::Warning(Str("cars.json: ", c.name, "'s ", key,
                                 " stops at an entry that is not a price"));
                break;
            }
            out.push_back(v.get<int>());
        }
        return out;
    };
    // Filled by position: engine, suspension, fuel, speed. This is not the order of the upgrade
    // lists above, so keep the two apart when adding a table.
    c.upgradePrices = {priceTable("enginePrice"), priceTable("suspensionPrice"),
                       priceTable("fuelPrice"), priceTable("speedPrice")};
    // The car stores only the name of a set, and the list is copied from the shared table. An
    // unknown or missing name leaves the list empty with a warning and the car is still accepted.
    // The contains test has to come first, because indexing a const JSON object with an absent key
    // is undefined.
    auto wheelSet = [&](const char* key) {
        std::vector<std::string> out;
        const std::string set = j.value(key, "");
        if (wheelSets.contains(set))
            for (const auto& n : wheelSets[set]) out.push_back(n.get<std::string>());
        else
            Log::Warning(Str("cars.json: ", c.name, " names the unknown wheel set \"", set, "\""));
        return out;
    };
    // Works like wheelSet, but the entries are integers; one that is not a number throws and
    // rejects the car.
    auto paintSet = [&](const char* key) {
        std::vector<int> out;
        const std::string set = j.value(key, "");
        if (paintSets.contains(set))
            for (const auto& n : paintSets[set]) out.push_back(n.get<int>());
        else
            Log::Warning(Str("cars.json: ", c.name, " names the unknown paint set \"", set, "\""));
        return out;
    };
    c.wheelUpgrade = wheelSet("wheelUpgrade");
    c.mogwitsWheelUpgrade = wheelSet("mogwitsWheelUpgrade");
    c.bodyUpgrade = paintSet("bodyUpgrade");
    c.mogwitsBodyUpgrade = paintSet("mogwitsBodyUpgrade");
    const Json anchors = j.value("anchors", Json::object());
    c.rearDust = ReadVec2(anchors.value("rearDust", Json::array()));
    c.frontDust = ReadVec2(anchors.value("frontDust", Json::array()));
    c.exhaust = ReadVec2(anchors.value("exhaust", Json::array()));
    c.shadow = ReadVec2(anchors.value("shadow", Json::array()));
    c.hip = ReadVec2(anchors.value("hip", Json::array()));
    const Json triggers = j.value("triggers", Json::object());
    c.roof = ReadBox(triggers.value("roof", Json::array()));
    c.pickup = ReadBox(triggers.value("pickup", Json::array()));
    // A polygon needs at least three points. The size checks run last, when every field has its
    // final value.
    return c.shape.size() >= 3 && Sane(c);
}

}  // namespace

// Appends to the given catalogue, so pass an empty one. False means the text was not a JSON object
// or a type error stopped the reading; in the second case the lists keep what was added before the
// error.
bool CarCatalogue::Parse(const std::string& text, CarCatalogue& out) {
    Json doc;
    std::string error;
    if (!engine::JsonFile::Parse(text, doc, &error) || !doc.is_object()) {
        Log::Error(Str("cars.json: not a car catalogue: ", error));
        return false;
    }
    try {
        const Json wheelSets = doc.value("wheelSets", Json::object());
        const Json paintSets = doc.value("paintSets", Json::object());
        const Json paints = doc.value("paints", Json::array());
        for (const auto& p : paints) {
            // A paint with no rgba key becomes opaque white without a warning; only a present but
            // malformed one is reported.
            Json rgba = p.value("rgba", Json::array({255, 255, 255, 255}));
            // Four channels of 0..255; anything else paints white, with a line saying so.
            bool ok = rgba.is_array() && rgba.size() == 4;
            // Starting from ok keeps the loop from indexing a value that is not an array of four.
            for (size_t i = 0; ok && i < 4; ++i)
                ok = rgba[i].is_number() && rgba[i].get<double>() >= 0 &&
                     rgba[i].get<double>() <= 255;
            const std::string name = p.value("name", "");
            if (!ok) {
                Log::Warning(Str("cars.json: paint \"", name,
                                 "\" has no rgba of four numbers 0..255; painting it white"));
                rgba = Json::array({255, 255, 255, 255});
            }
            // Channels go from 0..255 to 0..1: 255, 51, 0, 255 becomes 1, 0.2, 0, 1.
            out.paints.push_back({name,
                                  {rgba[0].get<float>() / 255.f, rgba[1].get<float>() / 255.f,
                                   rgba[2].get<float>() / 255.f, rgba[3].get<float>() / 255.f}});
        }
        auto cars = [&](const char* key, std::vector<CarData>& list) {
            const Json entries = doc.value(key, Json::array());
            for (const auto& j : entries) {
                CarData c;
                bool ok = false;
                // Caught per entry, so a type error in one car does not reach the outer catch and
                // end the whole parse.
                try {
                    ok = ReadCar(j, wheelSets, paintSets, c);
                } catch (const nlohmann::json::exception&) {
                    ok = false;  // a field of the wrong type
                }
                if (ok)
                    list.push_back(std::move(c));
                else
                    Log::Warning(Str("cars.json: skipped a broken entry of ", key));
            }
        };
        cars("heroCars", out.heroCars);
        cars("rivalCars", out.rivalCars);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(Str("cars.json: ", e.what()));
        return false;
    }
    return true;
}

const CarCatalogue& CarCatalogue::Get() {
    // The static is initialised once, even if several threads call first. A failed read or parse
    // is not retried: later calls get the same empty or partly filled catalogue.
    static const CarCatalogue catalogue = [] {
        CarCatalogue c;
        const std::string path = engine::Application::AssetPath("cars.json");
        std::string text;
        if (!engine::WholeFile::Read(path, text))
            Log::Error(Str("cars.json: cannot read ", path));
        else
            Parse(text, c);
        return c;
    }();
    return catalogue;
}

// The index counts the cars that were kept, not the entries in the file: if the second of three is
// skipped, Hero(1) is the file's third and Hero(2) is null. The pointer leads into the catalogue's
// own list, so it must not outlive the catalogue.
const CarData* CarCatalogue::Hero(int c) const {
    return c >= 0 && c < static_cast<int>(heroCars.size()) ? &heroCars[static_cast<size_t>(c)]
                                                           : nullptr;
}

// Same bounds rule as Hero, over the rival list: a negative or too large index gives null, which
// callers have to check.
const CarData* CarCatalogue::Rival(int k) const {
    return k >= 0 && k < static_cast<int>(rivalCars.size()) ? &rivalCars[static_cast<size_t>(k)]
                                                            : nullptr;
}

}  // namespace content
