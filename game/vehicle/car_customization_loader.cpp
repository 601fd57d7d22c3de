/*
 * Paints a car by writing sprites, materials and a sorting layer straight into its renderers,
 * passing over references that are not set. The wheel list takes part only with four or more
 * entries; a shorter one is ignored, and the named wheel renderers carry the look.
 */
#include "game/vehicle/car_customization_loader.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void CarCustomizationLoader::ShowWheel(const engine::Sprite& sprite) { ShowWheels(sprite, sprite); }

void CarCustomizationLoader::ShowWheels(const engine::Sprite& front, const engine::Sprite& back) {
    // The list is written first, so a listed renderer that is also FrontWheel ends up with the
    // front sprite.
    if (UsesWheelList())
        for (auto& w : wheels)
            if (w) w->sprite = back;
    if (FrontWheel) FrontWheel->sprite = front;
    if (BackWheel) BackWheel->sprite = back;
    if (ExtraWheel) ExtraWheel->sprite = back;
}

void CarCustomizationLoader::PaintBody(const std::shared_ptr<engine::Material>& mat) {
    if (Body) Body->material = mat;
    if (bodyExtra) bodyExtra->material = mat;
}

void CarCustomizationLoader::AssignMaterial(const std::shared_ptr<engine::Material>& mat) {
    if (FrontWheel) FrontWheel->material = mat;
    if (BackWheel) BackWheel->material = mat;
    if (ExtraWheel) ExtraWheel->material = mat;
    if (UsesWheelList())
        for (auto& w : wheels)
            if (w) w->material = mat;
    PaintBody(mat);
}

void CarCustomizationLoader::AssignSortingLayer(const std::string& name) {
    auto set = [&](const engine::Ref<engine::SpriteRenderer>& r) {
        if (r) r->sortingLayerName = name;
    };
    set(FrontWheel);
    set(BackWheel);
    set(ExtraWheel);
    if (UsesWheelList())
        for (auto& w : wheels) set(w);
    set(Body);
    set(bodyExtra);
    // Extra portions follow the sorting layer only; AssignMaterial leaves their material as it
    // was.
    for (auto& p : extraPortion) set(p);
}

}  // namespace game
