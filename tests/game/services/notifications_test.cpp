// Reminders: the schedule by the hour the game starts, one series after each start, and
// the Java plug-in path with its stored id lists.

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/progress/keys.h"
#include "game/services/local_notification_handler.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

// Covers two ways of scheduling a reminder, both read back through
// LocalNotifications::Scheduled(). StartAt() fixes the clock, creates the handler and runs a
// frame, so the schedule follows from a known hour; the plug-in tests call AndroidLocalNotifier
// directly and compare its static id list with the stored ones. The clock is shared state, which
// is why TearDown() returns it to system time.
class NotificationsTest : public ServicesTest {
  protected:
    void TearDown() override {
        Clock::UseSystemTime();
        ServicesTest::TearDown();
    }
    void StartAt(const char* iso) {
        DateTime t;
        ASSERT_TRUE(DateTime::ParseIso(iso, t));
        Clock::SetNow(t);
        auto* h =
            SceneObject::Create("LocalNotification")->AddComponent<LocalNotificationHandler>();
        // The texts must be in place before the first frame, because the handler schedules during
        // it.
        h->notificationMessages = {{"The hills miss you", "Come back for a race"}};
        Frames(1);
    }
};

// A start at 21:59 waits 1200 s and repeats every 9 hours, or 32400 s. At 23:30 it becomes 900 s,
// silent, every 4 hours, and by 00:10 the first set of values applies again.
TEST_F(NotificationsTest, TheHourOfTheStartSetsDelaySoundAndRepeat) {
    struct Case {
        const char* now;
        int delay;
        bool sound;
        long long repeatHours;
    };
    for (const Case& c :
         {Case{"2027-01-05T21:59:00", 1200, true, 9}, Case{"2027-01-05T23:30:00", 900, false, 4},
          Case{"2027-01-05T00:10:00", 1200, true, 9}}) {
        StartAt(c.now);
        auto list = LocalNotifications::Scheduled();
        ASSERT_EQ(list.size(), 1u) << c.now;
        const auto& n = list[0];
        EXPECT_EQ(n.delaySeconds, c.delay) << c.now;
        EXPECT_EQ(n.sound, c.sound) << c.now;
        EXPECT_EQ(n.vibrate, c.sound) << c.now;
        EXPECT_TRUE(n.repeat);
        EXPECT_EQ(n.repeatSeconds, c.repeatHours * 3600) << c.now;
        EXPECT_EQ(n.text, "The hills miss you\nCome back for a race");
        EXPECT_EQ(n.channelId, AndroidDevice::kPackageName);
        EXPECT_EQ(n.customSound, "meow");
        // Only the world is reset here; the next round still finds a single entry, as a new start
        // replaces the old reminder.
        World::Get().Reset();
    }
}

TEST_F(NotificationsTest, AnotherStartReplacesTheEarlierReminder) {
    StartAt("2027-01-05T10:00:00");
    const int first = LocalNotifications::Scheduled().at(0).id;
    World::Get().Reset();
    StartAt("2027-01-05T11:00:00");
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].id, first);
    // The stored time is the start plus the delay: 11:00 and 1200 s make 11:20.
    EXPECT_NE(env.Read("notifications.json").find("2027-01-05T11:20"), std::string::npos);
}

TEST_F(NotificationsTest, NoTextsScheduleNothingAndSaySo) {
    auto* h = SceneObject::Create("LocalNotification")->AddComponent<LocalNotificationHandler>();
    (void)h;
    Frames(1);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Log::Contains("no reminder texts set"));
}

TEST_F(NotificationsTest, ThePlugInPathKeepsItsIdsAndCancelsThem) {
    AndroidLocalNotifier::SendNotification("Hillvex", "Race?", "app_icon", "small", "", "Hillvex",
                                           "meow", 600.f);
    AndroidLocalNotifier::SendNotification("Hillvex", "Fuel!", "app_icon", "small", "", "Hillvex",
                                           "", 1200.f);
    const std::vector<int> ids = Keys::indexList.Get();
    ASSERT_EQ(ids.size(), 2u);
    // The ids live both in the preferences and in a static list, and the two must agree.
    EXPECT_EQ(ids, AndroidLocalNotifier::indexList);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].delaySeconds, 600);

    AndroidLocalNotifier::CancelNotification();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Keys::indexList.Get().empty());
    EXPECT_EQ(Keys::oldList.Get(), ids);  // the ids just cancelled
    EXPECT_TRUE(AndroidLocalNotifier::indexList.empty());
}

TEST_F(NotificationsTest, AFreshIdIsNoneOfTheOldOnes) {
    Random::InitState(7);
    const int first = AndroidLocalNotifier::GetNewMessageIndex();
    // The same seed makes the generator offer the same number again, so a different result shows
    // that the stored old ids are consulted.
    Random::InitState(7);
    Keys::oldList.Set({first});
    const int again = AndroidLocalNotifier::GetNewMessageIndex();
    EXPECT_NE(again, first);
    EXPECT_GE(again, 0);
}

}  // namespace
}  // namespace game::test
