#pragma once
// Sounds by name and named clip sets, from assets/audio/sounds.json.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

using Clip = std::shared_ptr<engine::AudioClip>;

/// The clip named `name` (loaded once, cached); null with a log line when unknown.
Clip Sound(const std::string& name);
/// The clips of a named set in index order (e.g. "gumbolVoices"); empty when unknown.
std::vector<Clip> SoundSet(const std::string& set);
/// Every sound name of the index, in index order.
std::vector<std::string> SoundNames();

/// The sound index at `path`: an object, empty (with a log line naming the file) when the
/// file cannot be read as one.
nlohmann::ordered_json ReadSoundIndex(const std::string& path);
/// The clip file of `name` in `index`, relative to assets/audio; "" when there is none
/// (or its entry is broken, or the file would lie outside the folder).
std::string SoundFile(const nlohmann::ordered_json& index, const std::string& name);
/// The clip names of the set `set` in `index`, in order; empty when there is no such set.
std::vector<std::string> SoundSetNames(const nlohmann::ordered_json& index, const std::string& set);

}  // namespace content
