/*
 * Hands out a fixed pool of voices and tracks who owns each one, whether it may be taken over, and
 * which handles still count. StartVoice claims a slot and returns its index with a generation
 * number; later calls check that pair through Live, so a handle to a freed voice does nothing.
 * Init opens a backend, falling back to a silent one, and hooks into the frame, where Update frees
 * finished and ownerless voices.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/internal/openal_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The bookkeeping for one voice; its index in the slot list is also the backend's voice number.
struct Slot {
    bool busy = false;
    bool oneShot = false;
    bool loop = false;
    ObjectId owner;
    // Goes up each time the voice is freed, which makes older handles stale: a handle with index 3
    // and generation 1 stops matching once slot 3 has moved on to 2.
    uint32_t generation = 1;
    uint64_t startedAt = 0;  ///< start order, for stealing the oldest
};

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<Slot> slots;
    uint64_t starts = 0;
    // Zero means that no hook is installed; Shutdown relies on this.
    int frameHook = 0;
    int updateHook = 0;
    // Limits the warning about dropped sounds to one until a voice is freed.
    bool warnedFull = false;
};

// Clips cached in other statics may die after this state at exit; they ask `g_alive`
// (trivially destructible, so still readable then) before touching it.
bool g_alive = false;
// The destructor body runs before the state member is destroyed, so clips released while the
// backend is torn down already see the flag as false.
struct Holder {
    State state;
    Holder() { g_alive = true; }
    ~Holder() { g_alive = false; }
};

State& S() {
    static Holder h;
    return h.state;
}

// An unknown value is logged and then treated like "auto" or an empty one: the fallback stands.
AudioOptions::Backend FromEnvironment(AudioOptions::Backend fallback) {
    const char* v = std::getenv("HILLVEX_AUDIO");
    if (!v) return fallback;
    const std::string s = v;
    if (s == "openal") return AudioOptions::Backend::OpenAL;
    if (s == "null") return AudioOptions::Backend::Null;
    if (s != "auto" && !s.empty())
        Log::Warning(Str("HILLVEX_AUDIO=", s, ": expected auto, openal or null"));
    return fallback;
}

// The first use opens audio with Init's default options, so a caller that wants others must call
// Init earlier.
AudioBackend& Backend() {
    if (!S().backend) Audio::Init();
    return *S().backend;
}

// Changes only the bookkeeping, so callers stop the backend voice first.
void Free(int index) {
    Slot& slot = S().slots[static_cast<size_t>(index)];
    slot.busy = false;
    slot.owner = {};
    ++slot.generation;
    S().warnedFull = false;
}

// A free voice, else one taken from the oldest one-shot, else from the oldest sound that
// does not loop; -1 when every voice holds a looping sound.
int TakeVoice() {
    State& s = S();
    for (size_t i = 0; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        // Reclaims sounds that ended since the last Update, so a start in mid-frame does not cut
        // off a live sound needlessly.
        if (slot.busy && !s.backend->IsActive(static_cast<int>(i))) {
            s.backend->Stop(static_cast<int>(i));
            Free(static_cast<int>(i));
        }
        if (!slot.busy) return static_cast<int>(i);
    }
    auto oldest = [&](auto&& eligible) {
        int best = -1;
        for (size_t i = 0; i < s.slots.size(); ++i)
            if (eligible(s.slots[i]) &&
                (best < 0 || s.slots[i].startedAt < s.slots[static_cast<size_t>(best)].startedAt))
                best = static_cast<int>(i);
        return best;
    };
    // One-shots go first whatever their age. If a loop started 5th, a plain sound 6th and a
    // one-shot 7th, the one-shot is taken although the plain sound is older.
    int victim = oldest([](const Slot& x) { return x.oneShot; });
    if (victim < 0) victim = oldest([](const Slot& x) { return !x.loop; });
    if (victim >= 0) {
        s.backend->Stop(victim);
        Free(victim);
    }
    return victim;
}

// Gives null when there is no backend, the index is out of range, or the voice was freed or reused
// since the handle was made.
const Slot* Live(VoiceHandle h) {
    State& s = S();
    if (!s.backend || h.index < 0 || h.index >= static_cast<int>(s.slots.size())) return nullptr;
    const Slot& slot = s.slots[static_cast<size_t>(h.index)];
    return slot.busy && slot.generation == h.generation ? &slot : nullptr;
}

}  // namespace

void Audio::Init(const AudioOptions& options) {
    // Closes an earlier backend and removes its hooks, so calling Init again does not run them
    // twice a frame.
    Shutdown();
    State& s = S();
    AudioOptions::Backend kind = options.backend;
    std::string record = options.recordPath;
    if (options.readEnvironment) {
        // The environment only fills gaps: it picks the backend when the options say Auto, and the
        // record path when they give none.
        if (kind == AudioOptions::Backend::Auto) kind = FromEnvironment(kind);
        if (const char* r = std::getenv("HILLVEX_AUDIO_RECORD"); r && *r && record.empty())
            record = r;
    }
    // Auto is silent in headless runs unless a recording is wanted, which needs OpenAL. A backend
    // set explicitly to Null ignores the record path.
    if (kind == AudioOptions::Backend::Auto)
        kind = Application::headless && record.empty() ? AudioOptions::Backend::Null
                                                       : AudioOptions::Backend::OpenAL;

    if (kind == AudioOptions::Backend::OpenAL) {
        std::string error;
        if (!record.empty()) {
            s.backend = OpenAlAudioBackend::OpenRecorder(record, options.recordFrequency,
                                                         options.maxVoices, error);
            if (s.backend) Log::Debug(Str("Audio: recording on frame time to ", record));
        } else {
            s.backend = OpenAlAudioBackend::Open(options.device, options.maxVoices, error);
        }
        if (!s.backend) Log::Warning(Str("Audio: ", error, "; playing silently (null backend)"));
    }
    // Reached both when Null was chosen and when OpenAL failed to open, so a backend exists from
    // here on.
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>(options.maxVoices);

    // The pool is sized by what the backend reports, not by the number asked for.
    s.slots.assign(static_cast<size_t>(s.backend->VoiceCount()), Slot{});
    s.backend->SetListenerGain(AudioListener::volume);
    // Start of frame: the recorder mixes the time that just passed. End of frame: finished
    // voices go back to the pool and the listener volume set during the frame applies.
    s.frameHook = World::Get().AddHook(FramePhase::Input, [] {
        if (S().backend) S().backend->BeginFrame(Time::realtimeSinceStartup);
    });
    s.updateHook = World::Get().AddHook(FramePhase::EndOfFrame, [] { Audio::Update(); });
    Log::Debug(Str("Audio: ", s.backend->Name(), " backend, ", s.slots.size(), " voices"));
}

void Audio::Shutdown() {
    State& s = S();
    if (s.frameHook) World::Get().RemoveHook(s.frameHook);
    if (s.updateHook) World::Get().RemoveHook(s.updateHook);
    s.frameHook = s.updateHook = 0;
    // Move out first: clips freed while the backend closes must not call back into it.
    auto backend = std::move(s.backend);
    s.slots.clear();
    backend.reset();
}

bool Audio::initialized() { return S().backend != nullptr; }
const char* Audio::BackendName() { return Backend().Name(); }
bool Audio::IsNull() { return dynamic_cast<NullAudioBackend*>(&Backend()) != nullptr; }
int Audio::VoiceCapacity() { return Backend().VoiceCount(); }

// A finished sound stays marked busy until Update or TakeVoice clears it, so the backend is asked
// as well.
int Audio::BusyVoices() {
    AudioBackend& b = Backend();
    int n = 0;
    for (size_t i = 0; i < S().slots.size(); ++i)
        if (S().slots[i].busy && b.IsActive(static_cast<int>(i))) ++n;
    return n;
}

VoiceHandle Audio::StartVoice(ObjectId owner, bool oneShot, std::shared_ptr<AudioClip> clip,
                              const VoiceParams& params) {
    AudioBackend& b = Backend();
    State& s = S();
    const int index = TakeVoice();
    if (index < 0) {
        if (!s.warnedFull)
            Log::Warning(Str("Audio: all ", s.slots.size(),
                             " voices hold looping sounds; a sound is dropped"));
        s.warnedFull = true;
        return {};
    }
    Slot& slot = s.slots[static_cast<size_t>(index)];
    slot.busy = true;
    slot.oneShot = oneShot;
    // A one-shot is not marked as looping even if its parameters ask for it, so it stays open to
    // being taken over.
    slot.loop = params.loop && !oneShot;
    slot.owner = owner;
    slot.startedAt = ++s.starts;
    // Update applies the volume only at the end of the frame; setting it here lets a change made
    // earlier in the frame count from the sound's start.
    b.SetListenerGain(AudioListener::volume);
    b.Start(index, std::move(clip), params, 0);
    return {index, slot.generation};
}

bool Audio::IsActive(VoiceHandle h) { return Live(h) && S().backend->IsActive(h.index); }
bool Audio::IsPlaying(VoiceHandle h) { return Live(h) && S().backend->IsPlaying(h.index); }

void Audio::Stop(VoiceHandle h) {
    if (!Live(h)) return;
    S().backend->Stop(h.index);
    Free(h.index);
}

void Audio::SetPaused(VoiceHandle h, bool paused) {
    if (Live(h)) S().backend->SetPaused(h.index, paused);
}

void Audio::Set(VoiceHandle h, const VoiceParams& params) {
    if (!Live(h)) return;
    // TakeVoice reads this mark to decide which voices it may take, so it has to follow the
    // parameters.
    S().slots[static_cast<size_t>(h.index)].loop = params.loop;
    S().backend->Set(h.index, params);
}

double Audio::Position(VoiceHandle h) { return Live(h) ? S().backend->Position(h.index) : 0; }

void Audio::Seek(VoiceHandle h, double seconds) {
    if (Live(h)) S().backend->Seek(h.index, seconds);
}

void Audio::ClipDestroyed(uint64_t serial) {
    if (!g_alive) return;  // the process is exiting and the backend is gone
    // Tests the pointer instead of calling Backend, which would open audio just to forget a clip.
    if (S().backend) S().backend->ForgetClip(serial);
}

void Audio::Update() {
    State& s = S();
    if (!s.backend) return;
    s.backend->SetListenerGain(AudioListener::volume);
    for (size_t i = 0; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        if (!slot.busy) continue;
        const int voice = static_cast<int>(i);
        // A voice also ends when its owner no longer exists, so a loop cannot play on after its
        // object is gone. StartVoice therefore needs the id of a living object.
        if (!s.backend->IsActive(voice) || !Object::Lookup(slot.owner)) {
            s.backend->Stop(voice);
            Free(voice);
        }
    }
}

}  // namespace engine
