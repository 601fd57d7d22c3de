// The publisher SDK behind its Java classes: the analytics queue file, the API start, the
// exit advert and cross-promotion overlays, and the SDK's parameters.

#include <gmock/gmock.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/platform/publisher_util.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

class PublisherTest : public PlatformTest {
  protected:
    std::shared_ptr<JavaClass> Sdk(const std::string& nested) {
        return JavaClass::Find(std::string(PublisherSdk::kPackage) + ".KESTOVASDK" + nested);
    }
    JavaObjectPtr Map(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        auto m = JavaClass::Find("java.util.HashMap")->New();
        for (auto [k, v] : pairs) m->Call("put", {k, v});
        return m;
    }
};

TEST_F(PublisherTest, UploadedEventsBecomeOneJsonLineEach) {
    auto analytics = Sdk("$Analytics");
    analytics->CallStatic("TDLogEvent",
                          {"Race_Start", Map({{"RaceNumber", "2"}, {"Coins_earned", "40"}})});
    analytics->CallStatic("TDLogEvent", {"Game_Pause"});
    AnalyticsQueue::CustomEvent("PlayerOut", {{"distance", 512.5f}, {"adAvailable", true}});
    EXPECT_EQ(AnalyticsQueue::Queued().size(), 3u);
    EXPECT_FALSE(Exists("analytics.jsonl"));  // queued, not sent yet
    Sdk("$Analytics$TreasureData")->CallStatic("uploadEventsTD");
    EXPECT_TRUE(AnalyticsQueue::Queued().empty());
    auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["sink"], "publisher");
    EXPECT_EQ(first["name"], "Race_Start");
    EXPECT_EQ(first["params"]["RaceNumber"], "2");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"].size(), 0u);
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["sink"], "engine");
    EXPECT_EQ(third["params"]["adAvailable"], true);
    EXPECT_FLOAT_EQ(third["params"]["distance"].get<float>(), 512.5f);
    // A second upload appends; an empty queue adds nothing.
    AnalyticsQueue::LogEvent("Retry", {});
    AnalyticsQueue::Upload();
    AnalyticsQueue::Upload();
    EXPECT_EQ(Lines("analytics.jsonl").size(), 4u);
    EXPECT_EQ(AnalyticsQueue::UploadCount(), 3);
}

TEST_F(PublisherTest, WithoutADataFolderAnUploadSendsTheQueueNowhere) {
    Application::persistentDataPath.clear();
    AnalyticsQueue::LogEvent("Retry", {});
    AnalyticsQueue::Upload();
    EXPECT_TRUE(AnalyticsQueue::Queued().empty());
    EXPECT_EQ(AnalyticsQueue::History().size(), 1u);
    EXPECT_FALSE(Exists("analytics.jsonl"));
}

TEST_F(PublisherTest, TheApiStartAnswersFromTheJavaSideAndTheSdkThenStarts) {
    auto observer = std::make_shared<RecordingProxy>("InitApiObserver");
    Sdk("$Api")->CallStatic("apiInit", {JavaObjectPtr(observer)});
    Frames(1);
    ASSERT_EQ(observer->Calls(), std::vector<std::string>{"onApiInit"});
    EXPECT_TRUE(observer->AllOffMainThread());
    EXPECT_TRUE(observer->Args()[0][0].AsBool());
    EXPECT_TRUE(Sdk("$Util")->CallStatic("isApiInited").AsBool());

    Network::SetOnline(false);
    auto offline = std::make_shared<RecordingProxy>("InitApiObserver");
    Sdk("$Api")->CallStatic("apiInit", {JavaObjectPtr(offline)});
    Frames(1);
    EXPECT_FALSE(offline->Args()[0][0].AsBool());
    EXPECT_EQ(offline->Args()[0][1].AsString(), "no network");
    EXPECT_FALSE(Sdk("$Util")->CallStatic("isOnline").AsBool());

    EXPECT_FALSE(PublisherSdk::IsInitialized());
    Sdk("")->CallStatic("initializeKSDK", {JavaRuntime::CurrentActivity()});
    EXPECT_TRUE(PublisherSdk::IsInitialized());
}

TEST_F(PublisherTest, TheExitAdvertAndCrossPromotionAreReadyOnceStartedAndShowAnOverlay) {
    struct Case {
        const char* cls;
        const char* ready;
        const char* show;
        const char* overlay;
    };
    for (const Case& c : {Case{"$ExitAds", "isExitAdReady", "showExitAd", "ExitAdOverlay"},
                          Case{"$CrossPromotion", "isCPReady", "showCP", "CrossPromoOverlay"}}) {
        PublisherSdk::Reset();
        EXPECT_FALSE(Sdk(c.cls)->CallStatic(c.ready).AsBool()) << c.cls;
        Sdk("")->CallStatic("initializeKSDK", {JavaRuntime::CurrentActivity()});
        EXPECT_TRUE(Sdk(c.cls)->CallStatic(c.ready).AsBool()) << c.cls;
        Sdk(c.cls)->CallStatic(c.show);
        Frames(1);
        EXPECT_TRUE(SceneObject::FindByName(c.overlay)) << c.cls;
        ASSERT_TRUE(Button::FindActiveByName("AdvertCloseButton"));
        Button::FindActiveByName("AdvertCloseButton")->Click();
        Frames(1);
        EXPECT_FALSE(SceneObject::FindByName(c.overlay)) << c.cls;
    }
    EXPECT_EQ(PublisherSdk::CrossPromosShown(), 1);
    PublisherSdk::settings().exitAdReady = false;
    EXPECT_FALSE(Sdk("$ExitAds")->CallStatic("isExitAdReady").AsBool());
    PublisherSdk::settings().exitAdReady = true;
}

TEST_F(PublisherTest, TheExitAdvertIsACardThatLetsTapsBesideItThroughAndGoesWithThem) {
    // A 1920 x 1080 screen whose pointer events reach the UI, as in the app.
    Screen::width = 1920;
    Screen::height = 1080;
    Input::Init(false);
    Input::Reset();
    Input::SetWindowSize(1920, 1080);
    EventSystem::Reset();
    // A game button in the middle of the screen, where the exit window's buttons are.
    Canvas* game = UiFactory::CreateCanvas("Game", 10);
    game->scaleMode = CanvasScaleMode::Expand;
    Button* yes = UiFactory::CreateButton("Yes", &game->transform(), {}, "Yes", {0, 0}, {300, 120});
    int clicks = 0;
    yes->onClick.Add(yes, [&] { ++clicks; });
    Sdk("")->CallStatic("initializeKSDK", {JavaRuntime::CurrentActivity()});
    auto tap = [&](const char* name) {
        Vec2 c[4];
        RectTransform::Of(*SceneObject::FindByName(name)).GetWorldCorners(c);
        PointerEvent e;
        e.pointerId = 1;
        e.position = {(c[0].x + c[2].x) / 2, Screen::height - (c[0].y + c[2].y) / 2};
        Input::InjectPointer(e);
        e.type = PointerEvent::Type::Up;
        Input::InjectPointer(e);
        Frames(2);
    };
    const struct {
        const char* tapped;  ///< null: the back key
        int clicks;
        bool advertStays;
    } cases[] = {{"Card", 0, true}, {"Yes", 1, false}, {nullptr, 0, false}};
    for (const auto& c : cases) {
        clicks = 0;
        Sdk("$ExitAds")->CallStatic("showExitAd");
        Frames(1);
        SceneObject* advert = SceneObject::FindByName("ExitAdOverlay");
        ASSERT_TRUE(advert);
        EXPECT_EQ(advert->transform()
                      .Find("Card/Video/AdLabel")
                      ->gameObject()
                      .GetComponent<Text>()
                      ->text(),
                  "Ad");
        if (c.tapped) {
            tap(c.tapped);
        } else {
            Input::InjectBack();
            Frames(2);
        }
        EXPECT_EQ(clicks, c.clicks) << (c.tapped ? c.tapped : "back");
        EXPECT_EQ(SceneObject::FindByName("ExitAdOverlay") != nullptr, c.advertStays)
            << (c.tapped ? c.tapped : "back");
        PublisherSdk::CloseOverlay();
        Frames(1);
    }
}

TEST_F(PublisherTest, UtilGettersAnswerFromTheSdksOwnState) {
    PublisherUtil::StartSession();
    auto util = Sdk("$Util");
    const std::string id = util->CallStatic("getUserId").AsString();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(Read("publisher.json").find(id), std::string::npos) << "kept in the data folder";
    EXPECT_EQ(util->CallStatic("getLifeTimeSessionNumber").AsInt(), 1);
    EXPECT_EQ(util->CallStatic("getLifeTimeDay").AsLong(), 1);
    EXPECT_TRUE(util->CallStatic("getLifeTimeDay").Is<long long>());
    // A second launch finds the same user in the state file and counts its session.
    PublisherUtil::StartSession();
    EXPECT_EQ(util->CallStatic("getLifeTimeSessionNumber").AsInt(), 2);
    EXPECT_EQ(util->CallStatic("getUserId").AsString(), id);
    // Without the state file it is a new user on a first session.
    std::filesystem::remove(dir + "/publisher.json");
    PublisherUtil::StartSession();
    EXPECT_NE(util->CallStatic("getUserId").AsString(), id);
    EXPECT_EQ(util->CallStatic("getLifeTimeSessionNumber").AsInt(), 1);
}

TEST_F(PublisherTest, ParamsAddAndClearAndComeBackAsAJavaMap) {
    Sdk("")->CallStatic("addParams", {Map({{"level", "3"}, {"car", "TibboCarOne"}})});
    EXPECT_EQ(PublisherSdk::Params().size(), 2u);
    JavaObjectPtr back = Sdk("")->CallStatic("getAllParams").AsObject();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Call("get", {"level"}).AsString(), "3");
    Sdk("")->CallStatic("clearAllParams");
    EXPECT_TRUE(PublisherSdk::Params().empty());
}

TEST_F(PublisherTest, TokensAndProfileValuesAreNeverWrittenAnywhere) {
    Sdk("$Token")->CallStatic("updateTokens", {Map({{"social_access_token", "tok-secret-123"}})});
    Sdk("$User")->CallStatic("updateEmail", {"player@example.org"});
    EXPECT_EQ(Sdk("$User")->CallStatic("getEmail").AsString(), "player@example.org");
    AnalyticsQueue::Upload();
    Frames(2);
    EXPECT_FALSE(Log::Contains("tok-secret-123"));
    EXPECT_FALSE(Log::Contains("player@example.org"));
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str().find("tok-secret-123"), std::string::npos) << e.path();
    }
}

}  // namespace
}  // namespace engine::test
