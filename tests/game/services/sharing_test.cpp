// Screenshot sharing, the installed-app check, the floating "more games" button and the
// revive events.

#include <nlohmann/json.hpp>

#include "engine/render/display.h"
#include "engine/storage/whole_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/services/app_checker.h"
#include "game/services/manage_more_games_button.h"
#include "game/services/more_games_mover.h"
#include "game/services/screenshot_share.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

// Drives the screenshot sharer, the package check, the drifting button and the event sender in
// small hand-built scenes, then checks files, log lines and recorded queues. A picture travels
// from the capture button into screenTx and from there, through shareScreen, to a JPEG on disk and
// an entry in the share sheet, so a frame has to run between the two calls. Display, Prefs,
// Persistent::data and the analytics queue are reached through static members, so each test sets
// up what it needs before acting.
class SharingTest : public ServicesTest {
  protected:
    // Runs after every test here, including those that never opened a display, so Shutdown has to
    // accept that case.
    void TearDown() override {
        Display::Shutdown();
        ServicesTest::TearDown();
    }
    ScreenshotShare* Sharer() {
        World::ConstructionScope scope;
        SceneObject* ui = SceneObject::Create("UIcanvas");
        ui->tag = "UIcanvas";
        auto* share = ui->AddComponent<ScreenshotShare>();
        share->gameCanvas = SceneObject::Create("Game");
        share->screenShotButtonGo = SceneObject::Create("ScreenshotButton");
        share->sharePanel = SceneObject::Create("SharePanel");
        // Starts hidden, so finding the panel active after a capture proves that the capture
        // opened it.
        share->sharePanel->SetActive(false);
        share->snapShotIMG = SceneObject::Create("Snapshot")->AddComponent<Image>();
        return share;
    }
};

TEST_F(SharingTest, ACapturedScreenIsWrittenAndHandedToTheShareSheet) {
    ASSERT_TRUE(
        Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 320, .height = 180}));
    // Nothing in this scene draws, so the capture shows this colour; being opaque, it gives the
    // alpha of 255 read back below.
    Display::emptyColor = Color(0.2f, 0.4f, 0.8f, 1);
    ScreenshotShare* share = Sharer();
    share->ButtonTakeScreenShotAndShare();
    Frames(1);
    ASSERT_FALSE(share->screenTx.empty());
    EXPECT_EQ(share->screenTx.width(), 320);
    EXPECT_EQ(share->screenTx.GetPixel(10, 10).a, 255);
    EXPECT_TRUE(share->snapShotIMG->sprite);
    EXPECT_FALSE(share->gameCanvas->activeSelf());
    EXPECT_TRUE(share->sharePanel->activeSelf());

    share->shareScreen();
    std::string jpeg;
    ASSERT_TRUE(WholeFile::Read(env.dir + "/Hillvex.jpg", jpeg));
    // A JPEG begins with the byte 0xFF. Without the cast a signed char would compare as -1 and the
    // check would fail.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_TRUE(Log::Contains("File saved at: " + env.dir + "/Hillvex.jpg"));
    ASSERT_EQ(ShareSheet::Shares().size(), 1u);
    EXPECT_EQ(ShareSheet::Shares()[0].type, "image/jpeg");
    // The whole file is parsed as one JSON value, which works because exactly one share was
    // recorded; a second line would make parse throw.
    EXPECT_EQ(nlohmann::json::parse(env.Read("shares.jsonl"))["uri"],
              "file://" + env.dir + "/Hillvex.jpg");

    int back = 0;
    // The handler captures a local by reference, so it has to be removed before the test returns;
    // `this` is the key that Remove uses.
    ScreenshotShare::OnBackToGame.Add(this, [&] { ++back; });
    share->ButtonBackToGame();
    ScreenshotShare::OnBackToGame.Remove(this);
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(share->gameCanvas->activeSelf());
    EXPECT_TRUE(share->screenShotButtonGo->activeSelf());
}

TEST_F(SharingTest, NothingIsSharedWithoutAPictureOrAFolder) {
    ScreenshotShare* share = Sharer();
    share->shareScreen();
    EXPECT_TRUE(Log::Contains("no picture was captured"));
    share->ButtonTakeScreenShotAndShare();  // no display: nothing on screen
    Frames(1);
    EXPECT_TRUE(share->screenTx.empty());
    // A failed capture leaves the game on screen, whereas a successful one hides gameCanvas until
    // ButtonBackToGame.
    EXPECT_TRUE(share->gameCanvas->activeSelf());
    // A hand-made picture gets past the "no picture" check, so the missing folder becomes the
    // reason for refusing.
    share->screenTx = Picture(4, 4);
    Application::persistentDataPath.clear();
    share->shareScreen();
    EXPECT_TRUE(Log::Contains("no data folder"));
    EXPECT_TRUE(ShareSheet::Shares().empty());
}

TEST_F(SharingTest, TheInstalledAppCheckNeverThrows) {
    AndroidDevice::SetInstalledPackages({"com.kestova.racer"});
    EXPECT_TRUE(AppChecker::IsAppInstalled("com.kestova.racer"));
    EXPECT_FALSE(AppChecker::IsAppInstalled("com.kestova.absent"));
    // An empty name produces a Java NullPointerException that is logged and turned into false. The
    // final check matters because an exception left pending in JNI would upset later Java calls.
    EXPECT_FALSE(AppChecker::IsAppInstalled(""));
    EXPECT_TRUE(Log::Contains("exceptionjava.lang.NullPointerException"));
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
}

TEST_F(SharingTest, TheFloatingButtonTurnsAtABorderWithANewSpeed) {
    struct Case {
        Vec2 start;
        float signX, signY;  ///< after the first frame
        bool newSpeed;
    };
    // Each button starts at an edge of the area, beyond the border, heading left and with signY 1.
    // At x = -960 signX flips to 1; at x = 960 it is already -1 and stays so, and the new speed is
    // what shows the border was noticed. The y cases work the same way, and the centre is the
    // control where nothing may change.
    for (const Case& c :
         {Case{{-960, 0}, 1, 1, true}, Case{{960, 0}, -1, 1, true}, Case{{0, -540}, -1, 1, true},
          Case{{0, 540}, -1, -1, true}, Case{{0, 0}, -1, 1, false}}) {
        World::Get().Reset();
        Canvas* canvas = UiFactory::CreateCanvas("Menu");
        RectTransform* area = UiFactory::CreateRect("Area", &canvas->transform(), {}, {1920, 1080});
        RectTransform* button =
            UiFactory::CreateRect("MoreGames", &area->transform(), {}, {200, 200});
        auto* mover = button->gameObject().AddComponent<MoreGamesMover>();
        mover->parent = area;
        mover->signX = -1;
        mover->signY = 1;
        mover->xSpeed = mover->ySpeed = 10;  // outside 50..100: a new draw shows
        button->transform().SetLocalPosition({c.start.x, c.start.y, 0});
        Frames(1);
        // Both borders lie 60 inside the 1920 by 1080 area: -960 + 60 = -900 and 540 - 60 = 480.
        EXPECT_FLOAT_EQ(mover->leftBorder, -900);
        EXPECT_FLOAT_EQ(mover->bottomBorder, 480);
        EXPECT_EQ(mover->signX, c.signX) << c.start.x << "," << c.start.y;
        EXPECT_EQ(mover->signY, c.signY) << c.start.x << "," << c.start.y;
        if (c.newSpeed) {
            EXPECT_GE(mover->xSpeed, 50);
            EXPECT_LE(mover->xSpeed, 100);
            EXPECT_GE(mover->ySpeed, 50);
        } else {
            EXPECT_EQ(mover->xSpeed, 10);
        }
        const Vec3 p = button->transform().localPosition();
        // One frame lasts 1/60 s and moves with the sign and speed left after the turn, so turning
        // comes before moving. In the centre case that is 0 + 10 * -1 / 60, about -0.167.
        EXPECT_NEAR(p.x, c.start.x + mover->xSpeed * mover->signX / 60, 1e-3);
    }
}

TEST_F(SharingTest, TheMoreGamesButtonShowsInEnglishOnly) {
    struct Case {
        const char* language;
        bool shown;
    };
    for (const Case& c : {Case{"English", true}, Case{"Hindi", false}}) {
        // Stored before the component is added, because no frame runs before the check: the button
        // decides as it is added.
        Prefs::SetString(Localization::kLanguageKey, c.language);
        SceneObject* o = SceneObject::Create("MoreGames");
        o->AddComponent<ManageMoreGamesButton>();
        EXPECT_EQ(o->activeSelf(), c.shown) << c.language;
    }
}

TEST_F(SharingTest, TheReviveEventsGoToThePublisherQueue) {
    SendEvents* events = SceneObject::Create("Events")->AddComponent<SendEvents>();
    Keys::SelectedCharacter.Set(2);
    events->OnAdRevive();
    events->OnCoinRevive();
    events->OnStartSession();
    ASSERT_EQ(AnalyticsQueue::Queued().size(), 3u);
    const auto& revive = AnalyticsQueue::Queued()[0];
    EXPECT_EQ(revive.name, "OnAdRevive");
    // std::get throws if the variant holds another type, so this also proves that the number 2 was
    // sent as text.
    EXPECT_EQ(std::get<std::string>(revive.params.at("active_character")), "2");
    EXPECT_EQ(std::get<std::string>(revive.params.at("user_id")), "1234567");
    EXPECT_EQ(std::get<std::string>(revive.params.at("date")).size(), 10u);
    EXPECT_TRUE(AnalyticsQueue::Queued()[1].params.empty());
    EXPECT_TRUE(Log::Contains("===== ShowVideoAd 1"));  // the video was asked for first

    // Events go elsewhere, or the SDK is off, or there is no configuration: nothing.
    for (const char* sdk : {"zorva", "kestova", ""}) {
        // Copies the current configuration, so the empty name has to come last: it stores null,
        // and a further pass would dereference it. The passes cover another active SDK with
        // kestova on, kestova chosen but switched off, and no configuration.
        auto data = std::make_shared<Data>(*Persistent::data);
        data->gameEvents.activeSDK = sdk;
        data->kestova.isActive = std::string(sdk) != "kestova";
        Persistent::data = *sdk ? data : nullptr;
        events->OnEndSession();
    }
    EXPECT_EQ(AnalyticsQueue::Queued().size(), 3u);
}

}  // namespace
}  // namespace game::test
