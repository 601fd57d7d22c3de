#pragma once
// The desktop stand-in for the publisher's analytics queue and the engine's own custom
// analytics events. Events are queued in memory; Upload() appends the queue as JSON lines
// to "analytics.jsonl" in the data folder (one object per event: sink, name, parameters)
// and empties it. Tests read the queue and the uploaded history.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsQueue {
  public:
    /// A value of an engine custom event (the publisher's events carry strings only).
    using Value = std::variant<std::string, int, float, bool>;

    struct Event {
        std::string sink;  ///< "publisher" or "engine"
        std::string name;
        std::map<std::string, Value> params;
    };

    /// Queues a publisher event (string parameters).
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& params);
    /// Queues an engine custom event (typed values).
    static void CustomEvent(const std::string& name, const std::map<std::string, Value>& params);
    /// Sends the queue: appends it to `<data folder>/analytics.jsonl` and clears it.
    static void Upload();

    static const std::vector<Event>& Queued();
    /// Every event queued since the last Reset(), uploaded or not, in order.
    static const std::vector<Event>& History();
    static int UploadCount();
    static void Reset();
};

}  // namespace engine
