#pragma once
// A sound: 16-bit PCM samples in memory, mono or stereo.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
    struct Key {};  // lets only the factories below construct clips

  public:
    /// Loads a WAV file (any encoding SDL reads: 8/16/32-bit, float, ADPCM), converted to
    /// 16-bit; more than two channels are mixed down to stereo. A relative path that does
    /// not exist is looked up under the assets folder. Clips are cached by path: loading
    /// the same file again returns the same clip. Null (with a log line) when the file is
    /// missing or unreadable. A plain 16-bit PCM file (what the game ships) is only looked
    /// at here: its samples are read the first time `data()` is asked for, so a run whose
    /// backend plays nothing (headless, the null backend) never reads them.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip from samples made in code (`samples` interleaved, frames × channels).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples,
                                             int channels, int frequency);
    /// Drops the path cache (clips still held elsewhere stay alive).
    static void ClearCache();

    AudioClip(Key, std::string name, std::vector<int16_t> pcm, int channels, int frequency);
    /// A clip of `frames` frames whose samples stay in the file at `path` until asked for.
    AudioClip(Key, std::string name, std::string path, int frames, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without folder and extension, or the name given to Create.
    const std::string& name() const { return name_; }
    /// Duration in seconds at pitch 1.
    float length() const { return length_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Sample frames (samples per channel).
    int samples() const { return frames_; }
    /// Interleaved 16-bit samples (samples() × channels()). A clip whose file became
    /// unreadable after Load gives silence of its length, with a log line.
    const std::vector<int16_t>& data() const;
    /// Unique per clip for the life of the process (backends key their buffers on it).
    uint64_t serial() const { return serial_; }

  private:
    std::string name_;
    std::string path_;  ///< where the samples still are (empty: made in code or read eagerly)
    mutable std::once_flag read_;
    mutable std::vector<int16_t> data_;
    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    float length_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
