#pragma once
// The desktop's share sheet. An ACTION_SEND intent started from the activity lands here:
// the picture named by its stream URI is read, a copy is kept in "shared/" of the data
// folder (what the chosen app would receive) and the share is reported as one JSON line in
// "shares.jsonl". A missing or unreadable picture, or one that is not what the intent's
// type says, is refused with a log line and nothing is reported.

#include <string>
#include <vector>

namespace engine {

class ShareSheet {
  public:
    struct Share {
        int number = 0;      ///< counts every share reported in the data folder
        std::string type;    ///< the intent's MIME type
        std::string source;  ///< the file the URI named
        std::string copy;    ///< the kept copy ("" without a data folder)
        size_t bytes = 0;
    };

    /// Handles a share of `streamUri` ("file:///...") typed `type`. True when shared.
    static bool Receive(const std::string& type, const std::string& streamUri);
    /// Shares accepted since the last Reset, oldest first.
    static std::vector<Share> Shares();
    static void Reset();
};

}  // namespace engine
