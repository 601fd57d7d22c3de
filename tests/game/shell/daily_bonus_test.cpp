// The daily bonus over calendar days (the game's clock set with Clock::SetNow), its cells
// and coin button, and the date store behind it.

#include "game/shell/daily_bonus.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/shell/date_time_manager.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

// Replays menu visits on chosen calendar days and checks the coins paid, the highlighted cell and
// the stored step. Visit sets the clock, builds a fresh panel, runs the frame in which the panel
// pays, and then stores the day as last played. Coins, step and date stay in Keys between visits,
// which is what links one day to the next. BlahBlahBlackSheep holds the last-played date and
// HaveYouAnyWool the day counter; DateStoreTest checks the date functions behind them directly.
class DailyBonusTest : public ShellFixture {
  protected:
    DailyBonus* bonus = nullptr;

    /// One menu visit on `iso`: the panel starts, then the app is left (which stores the
    /// day as the last-played one).
    DailyBonus* Visit(const std::string& iso, bool leave = true) {
        // The clock comes first because the panel compares today's date with the stored one when
        // it starts.
        At(iso);
        // Destroys the previous panel, so pointers taken from an earlier visit are no longer
        // valid.
        World::Get().Reset();
        {
            World::ConstructionScope scope;
            SceneObject* panel = SceneObject::Create("DailyBonus");
            bonus = panel->AddComponent<DailyBonus>();
            for (int i = 0; i < 6; ++i) {
                SceneObject* cell =
                    SceneObject::Create("Day" + std::to_string(i + 1), &panel->transform());
                cell->AddComponent<Image>();
                bonus->carButtons.push_back(cell->AddComponent<Button>());
                // These child names matter: the cells' pictures and labels are looked up by them.
                SceneObject::Create("ImageCoin", &cell->transform())->AddComponent<Image>();
                SceneObject::Create("Imagedark", &cell->transform())->AddComponent<Image>();
                SceneObject::Create("LabelTxtDay", &cell->transform())->AddComponent<Text>();
            }
            SceneObject* coin = SceneObject::Create("CoinButton", &panel->transform());
            coin->AddComponent<Image>();
            bonus->coinButtons.push_back(coin->AddComponent<Button>());
            bonus->coinText = SceneObject::Create("Coins")->AddComponent<Text>();
        }
        Frames(1);
        // Has to follow the frame above. Stored earlier, today would already count as played and
        // the panel would pay nothing.
        if (leave) DateTimeManager::SetLastDate();
        return bonus;
    }
    // Gives the index of the cell that can be pressed, or -1 when there is none; with several it
    // would report the last.
    int Highlighted() const {
        int found = -1;
        for (size_t i = 0; i < bonus->carButtons.size(); ++i)
            if (bonus->carButtons[i]->interactable) found = static_cast<int>(i);
        return found;
    }
};

TEST_F(DailyBonusTest, SixGrowingStepsThenAgainFromTheStart) {
    // Payments double with the step, 100 * 2^index, so index 5 pays 3200 and the next day returns
    // to 0. The first visit leaves the step at -1, which makes the following day begin at cell 0.
    // The times 23:59 and 00:01 show that the calendar date counts, not the hours passed.
    const struct {
        const char* day;
        int paid, cell, index;
    } days[] = {
        {"2027-01-05T09:00:00", 0, -1, -1},  // first launch: counts as played today
        {"2027-01-06T09:00:00", 100, 0, 0},  {"2027-01-07T23:59:00", 200, 1, 1},
        {"2027-01-08T00:01:00", 400, 2, 2},  {"2027-01-09T12:00:00", 800, 3, 3},
        {"2027-01-10T12:00:00", 1600, 4, 4}, {"2027-01-11T12:00:00", 3200, 5, 5},
        {"2027-01-12T12:00:00", 100, 0, 0},
    };
    int coins = 0;
    for (const auto& d : days) {
        Visit(d.day);
        coins += d.paid;
        EXPECT_EQ(Keys::Coins.Get(), coins) << d.day;
        EXPECT_EQ(Highlighted(), d.cell) << d.day;
        EXPECT_EQ(Keys::VehicleDailyIndex.Get(), d.index) << d.day;
        if (d.paid) {
            EXPECT_EQ(bonus->coinText->text(), std::to_string(coins));
        }
    }
}

TEST_F(DailyBonusTest, AMissingStepOnANewDayPaysTheSecondStep) {
    // With yesterday as the last-played date this is no first launch, so the step is not set to
    // -1. The absent step reads as 0, meaning the first one is already paid, and the panel moves
    // on to cell 1 and 200 coins.
    Keys::BlahBlahBlackSheep.Set("1/4/2027");
    Visit("2027-01-05T10:00:00");
    EXPECT_EQ(Keys::Coins.Get(), 200);
    EXPECT_EQ(Highlighted(), 1);
}

TEST_F(DailyBonusTest, TwiceOnTheSameDayPaysOnceAndSkippedDaysAdvanceOneStep) {
    Keys::BlahBlahBlackSheep.Set("1/4/2027");
    // The first visit moves step 1 to 2 and pays 400, the second finds today's date stored and
    // pays nothing, and the late one moves 2 to 3 for 800. A gap neither resets the cycle nor pays
    // for the missed days.
    Keys::VehicleDailyIndex.Set(1);
    Visit("2027-01-05T08:00:00");
    Visit("2027-01-05T20:00:00");
    EXPECT_EQ(Keys::Coins.Get(), 400);
    EXPECT_EQ(Highlighted(), -1);
    Visit("2027-01-09T08:00:00");  // three days skipped
    EXPECT_EQ(Keys::Coins.Get(), 400 + 800);
    EXPECT_EQ(Keys::VehicleDailyIndex.Get(), 3);
}

TEST_F(DailyBonusTest, StepPaymentsForEveryStoredIndex) {
    // The stored value is the last step paid, so 1 leads to step 2 and 400 coins. From 5 upwards
    // the cycle restarts at 0. Below -1 nothing is paid but the index still rises by one, so -7
    // becomes -6 and -2 becomes -1, from where payment resumes.
    const struct {
        int stored, coins, next;
    } cases[] = {{-1, 100, 0}, {0, 200, 1}, {1, 400, 2},  {2, 800, 3}, {3, 1600, 4},
                 {4, 3200, 5}, {5, 100, 0}, {99, 100, 0}, {-2, 0, -1}, {-7, 0, -6}};
    for (const auto& c : cases) {
        // A value that no case expects, so a call that failed to write its result would be
        // noticed.
        int next = 42;
        EXPECT_EQ(DailyBonus::StepPayment(c.stored, next), c.coins) << c.stored;
        EXPECT_EQ(next, c.next) << c.stored;
    }
}

TEST_F(DailyBonusTest, TheCoinButtonPaysOncePerPanelAndOnlyOnANewDay) {
    Keys::BlahBlahBlackSheep.Set("1/4/2027");
    // Without leaving, the stored date stays at yesterday, as it does while the player is still
    // looking at the panel.
    Visit("2027-01-05T10:00:00", false);
    // The step payment is already included, so the 1000 below is the coin button's alone.
    const int afterStep = Keys::Coins.Get();
    EXPECT_TRUE(bonus->coinButtons[0]->interactable) << "the gift waits for no tap on a cell";
    bonus->AddDailyCoins();
    bonus->AddDailyCoins();
    EXPECT_EQ(Keys::Coins.Get(), afterStep + 1000);
    EXPECT_FALSE(bonus->coinButtons[0]->interactable) << "nothing left to take";
    EXPECT_EQ(Highlighted(), -1);

    DateTimeManager::SetLastDate();
    // A new panel has no memory of the earlier tap, so here it is the stored date that refuses the
    // gift.
    Visit("2027-01-05T11:00:00");
    EXPECT_FALSE(bonus->coinButtons[0]->interactable);
    // Called directly, past the disabled button, to show that the method itself refuses as well.
    bonus->AddDailyCoins();
    EXPECT_EQ(Keys::Coins.Get(), afterStep + 1000);
}

TEST_F(DailyBonusTest, OnlyTheDaysAlreadyPaidCarryTheTick) {
    // Writes one character per cell in order, 'v' where the Imagedark picture is visible (alpha
    // above 0), so a whole row compares as one string.
    auto ticked = [&] {
        std::string marks;
        for (auto& cell : bonus->carButtons) {
            const Image* tick =
                cell->transform().Find("Imagedark")->gameObject().GetComponent<Image>();
            marks += tick->color.a > 0 ? 'v' : '.';
        }
        return marks;
    };
    Keys::BlahBlahBlackSheep.Set("1/4/2027");
    Keys::VehicleDailyIndex.Set(2);
    Visit("2027-01-05T10:00:00");  // pays step 3: days 1 to 3 paid before, day 4 today
    EXPECT_EQ(Highlighted(), 3);
    EXPECT_EQ(ticked(), "vvv...");
    Visit("2027-01-05T18:00:00");  // the same day again: today is paid too
    EXPECT_EQ(Highlighted(), -1);
    EXPECT_EQ(ticked(), "vvvv..");
    Keys::VehicleDailyIndex.Set(5);
    Visit("2027-01-06T10:00:00");  // a new cycle: nothing before day 1
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(ticked(), "......");
}

TEST_F(DailyBonusTest, TodaysCellIsBrightAndTheOthersDimmed) {
    Visit("2027-01-05T10:00:00");
    // This visit is a first launch and highlights nothing, so the cell is chosen by hand and the
    // colours do not depend on a payment.
    bonus->EnableCarButton(2);
    auto image = [&](int cell, const char* child) {
        return bonus->carButtons[cell]->transform().Find(child)->gameObject().GetComponent<Image>();
    };
    const Color today = bonus->carButtons[2]->GetComponent<Image>()->color;
    const Color other = bonus->carButtons[0]->GetComponent<Image>()->color;
    EXPECT_FLOAT_EQ(today.b, 225 / 255.f);
    EXPECT_FLOAT_EQ(other.a, 128 / 255.f);
    EXPECT_FLOAT_EQ(image(0, "Imagedark")->color.a, 130 / 255.f);
    EXPECT_FLOAT_EQ(image(2, "ImageCoin")->color.a, 1.f);
    const Text* label =
        bonus->carButtons[2]->transform().Find("LabelTxtDay")->gameObject().GetComponent<Text>();
    EXPECT_FLOAT_EQ(label->color.r, 130 / 255.f);
}

class DateStoreTest : public ShellFixture {};

TEST_F(DateStoreTest, TheLastPlayedDateInItsShortForm) {
    // With no date stored, the last date reads as today, which is why a first launch is not taken
    // for a new day.
    EXPECT_TRUE(DateTimeManager::SameDate(DateTimeManager::GetLastDate(),
                                          DateTimeManager::GetCurrentDate()));  // none stored
    DateTimeManager::SetLastDate();
    EXPECT_EQ(Keys::BlahBlahBlackSheep.Get(), "1/5/2027");
    EXPECT_EQ(Keys::HaveYouAnyWool.Get(), 0);
    At("2027-01-06T00:00:30");
    EXPECT_FALSE(DateTimeManager::SameDate(DateTimeManager::GetLastDate(),
                                           DateTimeManager::GetCurrentDate()));
    // The month comes first and the whole text has to fit: 29 February passes in the leap year
    // 2028 but not in 2027, and a trailing letter is refused.
    const struct {
        const char* text;
        bool ok;
    } texts[] = {{"12/31/2026", true}, {"2/29/2028", true},  {"2/29/2027", false},
                 {"13/1/2027", false}, {"1/5/2027x", false}, {"2027-01-05", false},
                 {"", false}};
    for (const auto& t : texts) {
        DateTime d;
        EXPECT_EQ(DateTimeManager::ParseShortDate(t.text, d), t.ok) << t.text;
    }
}

TEST_F(DateStoreTest, AnUnreadableDateCountsAsTodayAndIsLogged) {
    // Treating unreadable text as today means that a damaged date cannot earn a bonus.
    Keys::BlahBlahBlackSheep.Set("05.01.2027");
    EXPECT_TRUE(DateTimeManager::SameDate(DateTimeManager::GetLastDate(),
                                          DateTimeManager::GetCurrentDate()));
    EXPECT_TRUE(Log::Contains("\"05.01.2027\" is not a date"));
    EXPECT_EQ(Keys::BlahBlahBlackSheep.Get(), "05.01.2027");  // left for the next save
}

TEST_F(DateStoreTest, TheTimedButtonWaitsThreeHours) {
    EXPECT_TRUE(DateTimeManager::IsButtonEnabled());  // no stamp
    DateTimeManager::SetStartTimeOfButtonClick();
    EXPECT_EQ(Keys::ButtonClickedOn.Get().size(), 14u);
    EXPECT_FALSE(DateTimeManager::IsButtonEnabled());
    // One minute short of three hours after the 10:00 click; the limit itself, 13:00, already
    // enables the button.
    At("2027-01-05T12:59:00");
    EXPECT_FALSE(DateTimeManager::IsButtonEnabled());
    At("2027-01-05T13:00:00");
    EXPECT_TRUE(DateTimeManager::IsButtonEnabled());
    // An unreadable stamp acts like a missing one, so the button cannot stay locked for good.
    Keys::ButtonClickedOn.Set("yesterday");
    EXPECT_TRUE(DateTimeManager::IsButtonEnabled());
    EXPECT_TRUE(Log::Contains("\"yesterday\" is not a time"));
    int64_t t = 0;
    // The stamp is year, month, day, hour, minute and second in 14 digits, and it must survive the
    // way there and back.
    ASSERT_TRUE(DateTimeManager::ParseUtcStamp("20270105100000", t));
    EXPECT_EQ(DateTimeManager::UtcStamp(t), "20270105100000");
}

TEST_F(DateStoreTest, TheDayCounterCountsUpToSix) {
    Keys::HaveYouAnyWool.Set(5);
    DateTimeManager::ChangeDayIndex();
    EXPECT_EQ(DateTimeManager::GetDayIndex(), 6);
    Keys::HaveYouAnyWool.Set(6);
    DateTimeManager::ChangeDayIndex();
    EXPECT_EQ(DateTimeManager::GetDayIndex(), 6);  // not beyond
    // dayIndex is static, so it is put back to 0 for the tests that follow.
    DateTimeManager::dayIndex = 0;
}

}  // namespace game::test
