// engine::ResetAll: settling hooks run while the objects still live, the others after the
// world is empty, each once and in order.

#include "engine/core/reset.h"

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

std::vector<std::string> g_seen;
size_t LiveObjects() { return World::Get().Objects().size(); }

const ResetHook kLate{"test.late",
                      [] { g_seen.push_back("late:" + std::to_string(LiveObjects())); }, 5};
const ResetHook kSettle{"test.settle",
                        [] { g_seen.push_back("settle:" + std::to_string(LiveObjects())); }, -1};
const ResetHook kPlain{"test.plain",
                       [] { g_seen.push_back("plain:" + std::to_string(LiveObjects())); }};

TEST_F(CoreTest, ResetAllSettlesFirstThenEmptiesTheWorldThenResetsState) {
    SceneObject::Create("a");
    SceneObject::Create("b");
    Time::timeScale = 0.25f;
    g_seen.clear();
    ResetAll();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"settle:2", "plain:0", "late:0"}));
    EXPECT_EQ(Time::timeScale, 1.f) << "the engine's own state is among the hooks";
    const auto names = ResetHookNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Time"), names.end());
}

}  // namespace
}  // namespace engine::test
