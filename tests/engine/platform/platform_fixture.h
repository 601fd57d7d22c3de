#pragma once
// A fresh data folder, a fresh world and fresh platform stand-ins per test, and a probe
// that records the application's focus notifications.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/android_device.h"
#include "engine/platform/games_service.h"
#include "engine/platform/in_app_store.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/network.h"
#include "engine/platform/platform_queue.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/share_sheet.h"
#include "engine/storage/prefs.h"

namespace engine::test {

/// Records OnAppFocus calls, and what a flag said at that moment.
class FocusProbe : public Component {
  public:
    std::vector<bool> focus;
    std::function<bool()> flag;
    std::vector<bool> flagAtFocus;
    void OnAppFocus(bool f) override {
        focus.push_back(f);
        if (flag) flagAtFocus.push_back(flag());
    }
};

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "hillvex-platform-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Application::persistentDataPath = dir;
        ResetAll();
        probe = SceneObject::Create("Probe")->AddComponent<FocusProbe>();
    }
    void TearDown() override {
        ResetAll();
        Application::persistentDataPath.clear();
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60);
    }
    /// Runs frames for `seconds` of real time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::string Read(const std::string& name) const {
        std::ifstream in(dir + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> out;
        std::ifstream in(dir + "/" + name);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) out.push_back(l);
        return out;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir + "/" + name); }

    std::string dir;
    FocusProbe* probe = nullptr;
};

/// A proxy that records the callbacks it receives and the thread they came on.
class RecordingProxy : public JavaProxy {
  public:
    explicit RecordingProxy(std::string iface = "test.Observer") : JavaProxy(std::move(iface)) {}
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    bool AllOffMainThread() {
        std::lock_guard lock(mutex_);
        for (auto id : threads_)
            if (id == main_) return false;
        return true;
    }
    std::vector<JavaArgs> Args() {
        std::lock_guard lock(mutex_);
        return args_;
    }
    std::function<void(const std::string&)> onCall;

  protected:
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(method);
            args_.push_back(args);
            threads_.push_back(std::this_thread::get_id());
        }
        if (onCall) onCall(method);
        return {};
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<JavaArgs> args_;
    std::vector<std::thread::id> threads_;
    std::thread::id main_ = std::this_thread::get_id();
};

}  // namespace engine::test
