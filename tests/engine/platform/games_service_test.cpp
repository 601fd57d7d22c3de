// The games service: sign-in answers, the account kept in the data folder, reports dropped
// while signed out, and the service's own screens with their sign-out.

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

class GamesTest : public PlatformTest {
  protected:
    /// Signs in and runs frames until the answer came; returns it.
    std::optional<bool> SignIn() {
        GamesService::Initialize(true);
        std::optional<bool> answer;
        GamesService::Authenticate([&](bool ok) { answer = ok; });
        Seconds(GamesService::settings().answerSeconds + 0.05);
        return answer;
    }
};

TEST_F(GamesTest, SignInAnswersAsTheSettingsAndTheNetworkSay) {
    struct Case {
        GamesService::SignInAnswer answer;
        bool online;
        bool signedIn;
    };
    for (const Case& c : {Case{GamesService::SignInAnswer::Success, true, true},
                          Case{GamesService::SignInAnswer::Cancelled, true, false},
                          Case{GamesService::SignInAnswer::Failed, true, false},
                          Case{GamesService::SignInAnswer::Success, false, false}}) {
        GamesService::Reset();
        GamesService::settings().answer = c.answer;
        Network::SetOnline(c.online);
        EXPECT_EQ(SignIn(), std::optional<bool>(c.signedIn));
        EXPECT_EQ(GamesService::IsAuthenticated(), c.signedIn);
        EXPECT_EQ(GamesService::PlayerId().empty(), !c.signedIn);
    }
}

TEST_F(GamesTest, NothingAnswersBeforeTheAnswerTime) {
    GamesService::Initialize(false);
    bool answered = false;
    GamesService::Authenticate([&](bool) { answered = true; });
    Seconds(GamesService::settings().answerSeconds - 0.1);
    EXPECT_FALSE(answered);
    Seconds(0.2);
    EXPECT_TRUE(answered);
}

TEST_F(GamesTest, TheAccountAndItsProgressAreKeptForTheNextLaunch) {
    ASSERT_EQ(SignIn(), true);
    const std::string id = GamesService::PlayerId();
    GamesService::ReportProgress("ach_flips", 100);
    GamesService::ReportProgress("ach_coins", 0);  // reveals
    GamesService::IncrementAchievement("ach_steps", 3);
    GamesService::ReportScore(1200, "lb_top");
    GamesService::ReportScore(900, "lb_top");  // lower: the best stays
    auto file = nlohmann::json::parse(Read("games_service.json"));
    EXPECT_EQ(file["signedIn"], true);
    EXPECT_EQ(file["leaderboards"]["lb_top"]["best"], 1200);

    // The next launch: a fresh process state over the same data folder.
    GamesService::Reset();
    EXPECT_FALSE(GamesService::IsAuthenticated());
    auto a = GamesService::Achievements();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_TRUE(a["ach_flips"].unlocked);
    EXPECT_TRUE(a["ach_coins"].revealed);
    EXPECT_FALSE(a["ach_coins"].unlocked);
    EXPECT_EQ(a["ach_steps"].steps, 3);
    EXPECT_EQ(GamesService::BestScore("lb_top"), 1200);
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(GamesService::PlayerId(), id);
}

TEST_F(GamesTest, ReportsWhileSignedOutAreDroppedAndSayNo) {
    GamesService::Initialize(false);
    std::optional<bool> answer;
    GamesService::ReportProgress("ach_flips", 100, [&](bool ok) { answer = ok; });
    GamesService::ReportScore(10, "lb_top");
    Frames(1);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(GamesService::ReportCount(), 0);
    EXPECT_TRUE(GamesService::Achievements().empty());
    EXPECT_EQ(GamesService::BestScore("lb_top"), -1);
}

TEST_F(GamesTest, ScoreListsHoldTheLocalPlayerInThePublicCollectionOnly) {
    ASSERT_EQ(SignIn(), true);
    GamesService::ReportScore(640, "lb_top");
    std::vector<GamesService::Score> pub, friends;
    bool friendsDone = false;
    GamesService::LoadScores("lb_top", GamesService::Start::PlayerCentered, 50,
                             GamesService::Collection::Public, GamesService::TimeSpan::AllTime,
                             [&](std::vector<GamesService::Score> s) { pub = std::move(s); });
    GamesService::LoadScores("lb_top", GamesService::Start::PlayerCentered, 50,
                             GamesService::Collection::Social, GamesService::TimeSpan::AllTime,
                             [&](std::vector<GamesService::Score> s) {
                                 friends = std::move(s);
                                 friendsDone = true;
                             });
    Frames(1);
    ASSERT_EQ(pub.size(), 1u);
    EXPECT_EQ(pub[0].value, 640);
    EXPECT_TRUE(friendsDone);
    EXPECT_TRUE(friends.empty());
}

TEST_F(GamesTest, SigningOutInTheServicesScreenIsNotToldToTheGame) {
    ASSERT_EQ(SignIn(), true);
    GamesService::ShowAchievementsUI();
    EXPECT_TRUE(GamesService::IsScreenOpen());
    Frames(1);
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    Button* out = Button::FindActiveByName("GamesSignOutButton");
    ASSERT_TRUE(out);
    out->Click();
    Frames(1);
    EXPECT_FALSE(GamesService::IsScreenOpen());
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_FALSE(GamesService::IsAuthenticated());
    EXPECT_EQ(nlohmann::json::parse(Read("games_service.json"))["signedIn"], false);
}

TEST_F(GamesTest, ABrokenAccountFileIsKeptAsideAndAFreshAccountStarts) {
    {
        std::ofstream out(dir + "/games_service.json");
        out << "{ not json";
    }
    EXPECT_TRUE(GamesService::Achievements().empty());
    EXPECT_TRUE(Exists("games_service.json.broken"));
    EXPECT_TRUE(Log::Contains("games_service.json is not readable"));
    ASSERT_EQ(SignIn(), true);
    GamesService::ReportScore(5, "lb_top");
    EXPECT_EQ(nlohmann::json::parse(Read("games_service.json"))["leaderboards"]["lb_top"]["best"],
              5);
    EXPECT_EQ(Read("games_service.json.broken"), "{ not json");
}

}  // namespace
}  // namespace engine::test
