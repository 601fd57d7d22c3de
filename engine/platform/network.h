#pragma once
// The desktop's network, as the game's connectivity checks see it, and the web request
// that those checks make. Online unless the environment variable HILLVEX_OFFLINE is set
// to anything but "0", or SetOnline says otherwise. The request never leaves the machine:
// it answers after kAnswerSeconds of real time, with an error when offline.

#include <memory>
#include <string>

namespace engine {

class Network {
  public:
    static bool IsOnline();
    static void SetOnline(bool online);
    /// Back to what the environment says.
    static void UseEnvironment();
};

class WebRequest {
  public:
    /// Real seconds a request takes to answer.
    static constexpr double kAnswerSeconds = 0.25;

    /// Starts a GET of `url` (http or https); poll isDone() — a routine can
    /// `co_await WaitUntil([r] { return r->isDone(); })`.
    static std::shared_ptr<WebRequest> Get(const std::string& url);

    bool isDone() const { return done_; }
    /// Empty on success; else what went wrong ("Cannot resolve destination host").
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    explicit WebRequest(std::string url) : url_(std::move(url)) {}

  private:
    std::string url_;
    std::string error_;
    bool done_ = false;
};

}  // namespace engine
