// The reason a hazard gives for a death: its own phrase, else one by its tag.

#include "game/race/death_reason.h"

#include "tests/game/race/race_fixture.h"

namespace game::test {
namespace {

TEST_F(RaceFixture, DeathReasonNamesTheHazardByItsOwnPhraseElseByItsTag) {
    auto hazard = [&](const char* tag, const char* phrase) -> SceneObject& {
        SceneObject* o = SceneObject::Create("Hazard");
        o->tag = tag;
        if (phrase) o->AddComponent<game::DeathReason>()->phrase = phrase;
        return *o;
    };
    EXPECT_EQ(game::DeathReasonOf(hazard("DestroyZone", game::kReasonWater)), game::kReasonWater);
    EXPECT_EQ(game::DeathReasonOf(hazard("DestroyZone", game::kReasonSpikes)), game::kReasonSpikes);
    EXPECT_EQ(game::DeathReasonOf(hazard("DestroyZone", nullptr)), game::kReasonPit);
    EXPECT_EQ(game::DeathReasonOf(hazard("DestroyZone", "")), game::kReasonPit);
    EXPECT_EQ(game::DeathReasonOf(hazard("CrashPoint", nullptr)), game::kReasonRocks);
}

}  // namespace
}  // namespace game::test
