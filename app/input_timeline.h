#pragma once
// A scripted input timeline (`--input FILE`): a JSON array of events by frame, e.g.
//   [ {"frame": 30, "press": "throttle"}, {"frame": 400, "release": "throttle"},
//     {"frame": 500, "key": "back"}, {"frame": 520, "button": "ResumeBtn"},
//     {"frame": 600, "app": "pause"} ]
// An event with frame F is delivered at the start of frame F (Time::frameCount == F).

#include <string>
#include <vector>

namespace app {

struct TimelineEvent {
    enum class Kind { Press, Release, Key, Button, App };
    long long frame = 0;
    Kind kind = Kind::Press;
    std::string value;  ///< "throttle"/"brake", "back", a button's object name, or an app event
};

class InputTimeline {
  public:
    /// Reads a timeline file. Malformed entries are reported in `error` and the whole file
    /// is refused (a half-applied script would give a misleading run).
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& json, std::string& error);
    /// Delivers the events of `frame` (call just before running that frame).
    /// Returns false when an event asks the app to quit.
    bool Deliver(long long frame);
    const std::vector<TimelineEvent>& events() const { return events_; }

  private:
    std::vector<TimelineEvent> events_;
    size_t next_ = 0;
};

}  // namespace app
