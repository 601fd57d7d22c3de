#pragma once
// Sounds by name and named clip sets, from assets/audio/sounds.json.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

using Clip = std::shared_ptr<engine::AudioClip>;

/// The clip named `name` (loaded once, cached); null with a log line when unknown.
Clip Sound(const std::string& name);
/// The clips of a named set in index order (e.g. "gumbolVoices"); empty when unknown.
std::vector<Clip> SoundSet(const std::string& set);

}  // namespace content
