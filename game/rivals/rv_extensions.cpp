/*
 * Converts whole lists by passing each element through the header's single-point conversions, so
 * length and order carry over and an empty list stays empty.
 */
#include "game/rivals/rv_extensions.h"

namespace game {

std::vector<engine::Vec2> RV_Extensions::toVector2Array(const std::vector<engine::Vec3>& v) {
    std::vector<engine::Vec2> out;
    out.reserve(v.size());
    for (const auto& p : v) out.push_back(getV2fromV3(p));
    return out;
}

std::vector<engine::Vec3> RV_Extensions::toVector3Array(const std::vector<engine::Vec2>& v) {
    std::vector<engine::Vec3> out;
    out.reserve(v.size());
    for (const auto& p : v) out.push_back(getV3fromV2(p));
    return out;
}

}  // namespace game
