// Local notifications: the schedule file, ids, cancelling, the plug-in's Java class and a
// broken file.

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

class NotificationsTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        DateTime start;
        DateTime::ParseIso("2027-01-05T21:59:00", start);
        Clock::SetNow(start);
    }
    void TearDown() override {
        Clock::UseSystemTime();
        PlatformTest::TearDown();
    }
    LocalNotifications::Notification Reminder(int id, int delay) {
        LocalNotifications::Notification n;
        n.id = id;
        n.title = "Hillvex";
        n.text = "The hills miss you\nCome back for a race";
        n.delaySeconds = delay;
        n.repeat = true;
        n.repeatSeconds = 9 * 3600;
        n.sound = true;
        n.source = "package";
        return n;
    }
};

TEST_F(NotificationsTest, TheScheduleFileHoldsWhatTheDeviceWouldShowAndWhen) {
    const int id = LocalNotifications::NewId();
    LocalNotifications::Schedule(Reminder(id, 1200));
    auto file = nlohmann::json::parse(Read("notifications.json"));
    ASSERT_EQ(file["scheduled"].size(), 1u);
    const auto& n = file["scheduled"][0];
    EXPECT_EQ(n["id"], id);
    EXPECT_EQ(n["fireAt"].get<std::string>().substr(0, 16), "2027-01-05T22:19");
    EXPECT_EQ(n["repeatSeconds"], 9 * 3600);
    EXPECT_EQ(n["text"], "The hills miss you\nCome back for a race");
    EXPECT_EQ(file["nextId"], id + 1);
}

TEST_F(NotificationsTest, IdsAreNeverHandedOutTwiceInADataFolder) {
    const int a = LocalNotifications::NewId();
    LocalNotifications::Reset();  // the next launch reads the file again
    const int b = LocalNotifications::NewId();
    EXPECT_NE(a, b);
}

TEST_F(NotificationsTest, CancelAllEmptiesTheScheduleAndOneIdCancelsOne) {
    LocalNotifications::Schedule(Reminder(1, 60));
    LocalNotifications::Schedule(Reminder(2, 60));
    LocalNotifications::Schedule(Reminder(2, 90));  // same id: replaced
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_TRUE(LocalNotifications::Cancel(1));
    EXPECT_FALSE(LocalNotifications::Cancel(1));
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].delaySeconds, 90);
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(nlohmann::json::parse(Read("notifications.json"))["scheduled"].empty());
}

TEST_F(NotificationsTest, ThePlugInsJavaClassSchedulesAndCancelsById) {
    auto plugin =
        JavaClass::Find(std::string(LocalNotifications::kPluginPackage) + ".EasyLocalNotification");
    ASSERT_TRUE(plugin);
    plugin->CallStatic("sendNotification", {"Hillvex", "Fuel is waiting", "app_icon", "small", "",
                                            "Hillvex", "meow", 300, 77});
    plugin->CallStatic("sendNotification",
                       {"Hillvex", "Second", "app_icon", "small", "", "Hillvex", "", 600, 78});
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 77);
    EXPECT_EQ(list[0].source, "plugin");
    EXPECT_TRUE(list[0].sound);
    EXPECT_FALSE(list[1].sound);

    auto ids = JavaClass::Find("java.lang.reflect.Array")
                   ->CallStatic("newInstance", {"int", 1})
                   .AsObject();
    ids->Call("set", {0, 77});
    plugin->CallStatic("CancelNotification", {ids});
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].id, 78);
}

TEST_F(NotificationsTest, ABrokenScheduleIsKeptAsideAndBadEntriesAreDropped) {
    {
        std::ofstream out(dir + "/notifications.json");
        out << R"({"nextId": 5, "scheduled": [{"id": "seven"}, {"id": 9, "title": "ok"}, 3]})";
    }
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 9);
    EXPECT_EQ(LocalNotifications::NewId(), 5);
    EXPECT_TRUE(Log::Contains("an entry was dropped"));

    LocalNotifications::Reset();
    {
        std::ofstream out(dir + "/notifications.json");
        out << "nonsense";
    }
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Exists("notifications.json.broken"));
}

}  // namespace
}  // namespace engine::test
