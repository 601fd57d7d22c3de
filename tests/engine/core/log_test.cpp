// The debug log: what reaches the console and what only the ring buffer keeps.

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, ConsoleShowsWarningsAndErrorsAndDebugLinesOnlyWhenVerbose) {
    Log::Clear();
    Log::SetEcho(true);
    testing::internal::CaptureStderr();
    Log::Debug("FIRST RACE CALLED");
    Log::Warning("no audio device");
    Log::Error("cannot save");
    std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "warning: no audio device\nerror: cannot save\n");
    // The buffer keeps every line for the tests that read it.
    EXPECT_TRUE(Log::Contains("FIRST RACE CALLED"));

    Log::SetVerbose(true);
    testing::internal::CaptureStderr();
    Log::Debug("friendsCarSpawned");
    Log::Warning("slow frame");
    std::string verbose = testing::internal::GetCapturedStderr();
    Log::SetVerbose(false);
    EXPECT_EQ(verbose, "friendsCarSpawned\nwarning: slow frame\n");

    Log::SetEcho(false);
    testing::internal::CaptureStderr();
    Log::Error("muted");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
