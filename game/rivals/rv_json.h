#pragma once
// JSON forms shared by the replay records: 2D vectors as {"x", "y"}, quaternions as
// {"x", "y", "z", "w"}, lists as arrays. Readers never throw: a value of the wrong shape
// makes the read fail with a message naming the field.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game::rv_json {

using Json = nlohmann::ordered_json;

Json Of(engine::Vec2 v);
Json Of(engine::Quat q);
Json Of(const std::vector<engine::Vec2>& list);
Json Of(const std::vector<engine::Quat>& list);
Json Of(const std::vector<float>& list);
Json Of(const std::vector<std::string>& list);

/// Element-wise exact equality of two rotation lists.
bool SameRotations(const std::vector<engine::Quat>& a, const std::vector<engine::Quat>& b);

/// Reads `record[key]` into `out`. A missing key leaves `out` as it is (older files);
/// a value of the wrong shape returns false and says why in `error`.
bool Read(const Json& record, const char* key, int& out, std::string& error);
bool Read(const Json& record, const char* key, float& out, std::string& error);
bool Read(const Json& record, const char* key, std::string& out, std::string& error);
bool Read(const Json& record, const char* key, engine::Vec2& out, std::string& error);
bool Read(const Json& record, const char* key, std::vector<engine::Vec2>& out, std::string& error);
bool Read(const Json& record, const char* key, std::vector<engine::Quat>& out, std::string& error);
bool Read(const Json& record, const char* key, std::vector<float>& out, std::string& error);
bool Read(const Json& record, const char* key, std::vector<std::string>& out, std::string& error);

}  // namespace game::rv_json
