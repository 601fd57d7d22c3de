/*
 * Replays scripted input by frame number. Parse turns a JSON array into checked events sorted by
 * frame, and Deliver hands over those that are due, moving next_ forward so that each fires once
 * per parse. Events reach the game as injected input actions, as clicks by name or as app
 * notifications to the world.
 */
#include "app/input_timeline.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/button_clicker.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/json_fields.h"
#include "engine/storage/json_file.h"
#include "game/vehicle/paddle_actions.h"

namespace app {

using engine::Log;
using engine::Str;

bool InputTimeline::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input timeline " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool InputTimeline::Parse(const std::string& json, std::string& error) {
    nlohmann::ordered_json doc;
    std::string why;
    // The reason stays out of the message when the text is valid JSON but not an array.
    if (!engine::JsonFile::Parse(json, doc, &why) || !doc.is_array()) {
        error =
            "input timeline must be a JSON array of events" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    // Events collect in a local list, so a bad one leaves the timeline loaded before untouched.
    std::vector<TimelineEvent> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        // Always returns false, so a check can report and leave in one statement; the index it
        // names counts from 0.
        auto bad = [&](const std::string& why) {
            error = Str("input timeline event ", i, ": ", why);
            return false;
        };
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer())
            return bad("needs an integer \"frame\"");
        TimelineEvent ev;
        ev.frame = engine::JsonAsInt(e["frame"], 0, 1, std::numeric_limits<long long>::max());
        if (ev.frame < 1) return bad("frames start at 1");
        // Gives null for a missing key and for a value that is not a string, so both fall through
        // to the next kind.
        auto str = [&](const char* key) -> const nlohmann::ordered_json* {
            auto it = e.find(key);
            return it != e.end() && it->is_string() ? &*it : nullptr;
        };
        // The first match in this order wins: an event with both press and key is a press, and its
        // key is ignored.
        if (auto* v = str("press")) {
            ev.kind = TimelineEvent::Kind::Press;
            ev.value = *v;
        } else if (auto* v2 = str("release")) {
            ev.kind = TimelineEvent::Kind::Release;
            ev.value = *v2;
        } else if (auto* v3 = str("key")) {
            ev.kind = TimelineEvent::Kind::Key;
            ev.value = *v3;
        } else if (auto* v4 = str("button")) {
            ev.kind = TimelineEvent::Kind::Button;
            ev.value = *v4;
        } else if (auto* v5 = str("app")) {
            ev.kind = TimelineEvent::Kind::App;
            ev.value = *v5;
        } else {
            return bad("needs one of press, release, key, button, app");
        }
        using K = TimelineEvent::Kind;
        if ((ev.kind == K::Press || ev.kind == K::Release) && ev.value != "throttle" &&
            ev.value != "brake")
            return bad("press/release take \"throttle\" or \"brake\"");
        // Values are checked here because Deliver does not check them again: there, an app value
        // other than the four it compares counts as quit.
        if (ev.kind == K::Key && ev.value != "back") return bad("key takes \"back\"");
        if (ev.kind == K::App && ev.value != "pause" && ev.value != "resume" &&
            ev.value != "blur" && ev.value != "focus" && ev.value != "quit")
            return bad("app takes pause, resume, blur, focus or quit");
        out.push_back(std::move(ev));
    }
    // The sort is stable, so events of the same frame keep their order in the file, such as a
    // release written before a press.
    std::stable_sort(out.begin(), out.end(), [](const TimelineEvent& a, const TimelineEvent& b) {
        return a.frame < b.frame;
    });
    events_ = std::move(out);
    next_ = 0;
    return true;
}

bool InputTimeline::Deliver(long long frame) {
    using engine::Input;
    using K = TimelineEvent::Kind;
    bool keepRunning = true;
    // Catches up on skipped frames: with events at 10, 12 and 15, a first call for frame 12
    // delivers two and leaves the third waiting.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const TimelineEvent& e = events_[next_++];
        switch (e.kind) {
            case K::Press:
            case K::Release:
                Input::InjectAction(game::PaddleActions::ByName(e.value), e.kind == K::Press);
                break;
            case K::Key:
                Input::InjectBack();
                break;
            case K::Button:
                // The result is dropped, so a name that matches nothing does not stop the run.
                ClickButtonNamed(e.value);
                break;
            case K::App: {
                auto& w = engine::World::Get();
                if (e.value == "pause")
                    w.SendAppPause(true);
                else if (e.value == "resume")
                    w.SendAppPause(false);
                else if (e.value == "blur")
                    w.SendAppFocus(false);
                else if (e.value == "focus")
                    w.SendAppFocus(true);
                else
                    keepRunning = false;  // quit: the run loop sends OnAppQuit and stops
                break;
            }
        }
    }
    // A quit does not cut the loop short; events due in the same call are still delivered before
    // false is returned.
    return keepRunning;
}

}  // namespace app
