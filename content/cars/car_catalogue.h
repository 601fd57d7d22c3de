#pragma once
// The drivable cars as designer data, read from assets/cars.json: every hero car and
// rival-group car with its body, wheels, suspension, motor and upgrade tables, the shared
// wheel and paint lists, and each hero car's upgrade price tables.
//
// Positions are metres in the car body's frame (origin at the body sprite's centre, +x
// forward). The catalogue is read once; a missing or broken file is logged and leaves the
// catalogue empty (callers then build nothing).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content {

struct WheelData {
    engine::Vec2 position;  ///< wheel centre, body frame
    float radius = 0.4f;    ///< m
    float mass = 3;         ///< kg
};

/// A box in the body frame: centre and full size, metres.
struct TriggerBox {
    engine::Vec2 centre;
    engine::Vec2 size{1, 1};
};

struct BodyExtraData {
    std::string sprite, trim;
    engine::Vec2 position;
};

/// The upgrade shop's four price tables of one car: entry L is the price of going from
/// level L to L + 1, so each table is one entry shorter than the car's matching value table
/// (engine ↔ engineUpgrade, suspension ↔ rotateUpgrade, fuel ↔ fuelUpgrade, speed ↔
/// speedUpgrade).
struct UpgradePriceData {
    std::vector<int> engine, suspension, fuel, speed;
};

struct CarData {
    std::string name;   ///< template name: "Car" + index ("Car7".."Car10" for rival cars)
    std::string title;  ///< display name
    std::string icon;   ///< the garage's picture of the car (sprite)
    int carID = 0;      ///< the loader's id: hero 0..12, rival 7..10

    std::string bodySprite, trimSprite;
    std::optional<BodyExtraData> extra;
    float mass = 30;        ///< body, kg
    float angularDrag = 0;  ///< 1/s
    engine::Vec2 centerOfMass;
    std::vector<engine::Vec2> shape;  ///< hull outline

    WheelData back, front;  ///< back = drive wheel
    float wheelFriction = 1;
    float suspensionFrequency = 4;  ///< Hz
    float suspensionDamping = 0.7f;
    float motorTorque = 60;  ///< N·m, drive wheel

    std::vector<float> engineUpgrade, speedUpgrade, rotateUpgrade, fuelUpgrade;
    /// Hero cars: what the upgrade shop charges (empty for the rival-group cars, which the
    /// upgrade shop does not sell).
    UpgradePriceData upgradePrices;
    std::vector<std::string> wheelUpgrade, mogwitsWheelUpgrade;  ///< sprite names
    std::vector<int> bodyUpgrade, mogwitsBodyUpgrade;            ///< paint indices

    engine::Vec2 rearDust, frontDust, exhaust, shadow, hip;  ///< anchors
    TriggerBox roof, pickup;                                 ///< trigger boxes
};

struct PaintData {
    std::string name;
    engine::Color color;
};

class CarCatalogue {
  public:
    std::vector<CarData> heroCars;
    std::vector<CarData> rivalCars;
    std::vector<PaintData> paints;

    /// The catalogue of assets/cars.json, read on first use.
    static const CarCatalogue& Get();
    /// Parses a catalogue from JSON text; problems are logged and the broken entries
    /// skipped. False when the text is not a catalogue at all.
    static bool Parse(const std::string& text, CarCatalogue& out);

    /// Hero car `c` (0..12) or rival-group car `k` (0..3); null outside the lists.
    const CarData* Hero(int c) const;
    const CarData* Rival(int k) const;
};

}  // namespace content
