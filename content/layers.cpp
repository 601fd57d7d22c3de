#include "content/layers.h"

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/sorting_layers.h"

namespace content {

namespace {

struct LayerName {
    int layer;
    const char* name;
};

constexpr LayerName kLayers[] = {
    {kGroundLayer, kGroundLayerName}, {kPickupsLayer, "Pickups"}, {kAICarLayer, "AICar"},
    {kPlayerLayer, kPlayerLayerName}, {kDriverLayer, "Driver"},   {kSetPieceLayer, "SetPiece"},
    {kZonesLayer, "Zones"},           {kGhostLayer, "Ghost"},
};

// Pairs that never touch. Everything else collides (the engine's default).
constexpr std::pair<int, int> kIgnored[] = {
    // Friends' and rival cars pass through each other, the player and every driver.
    {kAICarLayer, kAICarLayer},
    {kAICarLayer, kPlayerLayer},
    {kAICarLayer, kDriverLayer},
    {kAICarLayer, kPickupsLayer},
    // A driver sits inside its car: only the road, scenery and zones stop it.
    {kDriverLayer, kDriverLayer},
    {kDriverLayer, kPlayerLayer},
    {kDriverLayer, kPickupsLayer},
    // Triggers and zones are placed on the road and never meet it.
    {kPickupsLayer, kPickupsLayer},
    {kPickupsLayer, kGroundLayer},
    {kPickupsLayer, kSetPieceLayer},
    {kPickupsLayer, kZonesLayer},
    {kZonesLayer, kZonesLayer},
    {kZonesLayer, kGroundLayer},
    // The ghost only rests on the road.
    {kGhostLayer, kGhostLayer},
    {kGhostLayer, kAICarLayer},
    {kGhostLayer, kPlayerLayer},
    {kGhostLayer, kDriverLayer},
    {kGhostLayer, kPickupsLayer},
    {kGhostLayer, kSetPieceLayer},
    {kGhostLayer, kZonesLayer},
};

}  // namespace

const std::vector<std::string>& SortingLayerOrder() {
    static const std::vector<std::string> order = {
        "Sky",
        "Background",
        "BackgroundNear",
        "Default",
        "Ground",
        "SetPieces",
        "Pickups",
        "GhostVehicle",
        "FriendVehicle0",
        "FriendVehicle1",
        "FriendVehicle2",
        "FriendVehicle3",
        "Driver",
        "Vehicle",
        "Effects",
        "Foreground",
    };
    return order;
}

void DefineLayers() {
    for (const auto& l : kLayers) engine::Layers::Define(l.layer, l.name);
    for (const auto& [a, b] : kIgnored) engine::Physics::IgnoreLayerCollision(a, b, true);
    engine::SortingLayers::Define(SortingLayerOrder());
}

uint32_t CarGroundMask() { return (1u << kGroundLayer) | (1u << kSetPieceLayer); }

}  // namespace content
