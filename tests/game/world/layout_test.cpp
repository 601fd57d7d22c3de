// The milestone layout step: checkpoints on odd pieces numbered 1, 2, 3 and labelled every
// 200 m, fuel groups on every 7th piece, pieces put in road order.

#include "engine/ui/text.h"
#include "game/world/milestone_value_calculate.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

class LayoutTest : public WorldTest {
  protected:
    std::string Label(int piece) const {
        engine::Transform* t =
            PieceChild(piece, "RoadObjects/HightScore/Mt/CanvasCheckPoint/TextCheckPoint");
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
    bool Shown(int piece, const char* group) const {
        return PieceChild(piece, group)->gameObject().activeSelf();
    }
};

TEST_F(LayoutTest, CheckpointsStandOnOddPiecesAndFuelOnEverySeventh) {
    for (int pieces : {10, 22}) {
        SetUp();
        Road(pieces);
        for (int i = 0; i < pieces; ++i) {
            const bool odd = i % 2 == 1;
            // The generator switched the left piece's group off; read the layout's verdict.
            if (i != pieces - 1) {
                EXPECT_EQ(Shown(i, "RoadObjects/HightScore"), odd) << i;
            }
            EXPECT_EQ(Checkpoint(i)->triggerID, odd ? (i + 1) / 2 : 0) << i;
            EXPECT_EQ(Label(i), odd ? std::to_string(100 * (i + 1)) : "") << i;
            auto* milestone = road->terrains[static_cast<size_t>(i)]
                                  ->gameObject()
                                  .GetComponent<MilestoneValueCalculate>();
            EXPECT_EQ(milestone->mileStoneAvailable, odd) << i;
            EXPECT_EQ(Shown(i, "RoadObjects/FuelGrp"), i == 7 || i == 14 || i == 21) << i;
        }
        EXPECT_EQ(Label(1), "200");
        EXPECT_EQ(Label(3), "400");
    }
}

TEST_F(LayoutTest, PiecesAreReorderedAndAMissingTriggerIsLogged) {
    Road(6);
    engine::Transform* pool = road->groundContainer.get();
    // Pieces in play go back to the pool first.
    road->GenRoad(-1);
    for (int i = 2; i >= 0; --i) road->transform().GetChild(i)->SetParent(pool, true);
    road->terrains[0]->transform().SetAsLastSibling();
    PieceChild(3, "RoadObjects/HightScore/ParticleTrigger")->gameObject().name = "Elsewhere";
    engine::Log::Clear();
    auto* layout = pool->gameObject().GetComponent<UpdateMilestone>();
    layout->UpdateMilestonesFules();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(road->terrains[static_cast<size_t>(i)]->transform().GetSiblingIndex(), i);
    EXPECT_TRUE(engine::Log::Contains("no checkpoint trigger on Level0_Piece3"));
    EXPECT_TRUE(engine::Log::Contains("Milestone Updated"));
    EXPECT_EQ(layout->milestones.size(), 6u);
    EXPECT_EQ(Checkpoint(5)->triggerID, 2);  // numbering goes on with the next trigger
    EXPECT_EQ(Label(5), "600");              // the labels keep their 200 m steps
}

TEST_F(LayoutTest, TheFuelRuleFollowsTheGap) {
    struct Case {
        int gap;
        std::vector<int> fuel;
    } cases[] = {{8, {7, 14}}, {4, {3, 6, 9, 12}}, {1, {}}};
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int i = 0; i < 15; ++i)
            if (UpdateMilestone::HasFuel(i, c.gap)) got.push_back(i);
        EXPECT_EQ(got, c.fuel) << "gap " << c.gap;
    }
}

}  // namespace
}  // namespace game::test
