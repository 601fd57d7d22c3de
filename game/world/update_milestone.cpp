/*
 * Walks the road list of the generator on "MainTerrain" and writes checkpoint and fuel settings
 * into the pieces' child objects. It first collects and orders the pieces, then builds a milestone
 * list parallel to the road, and finally makes one pass for checkpoints and one for fuel. List
 * position decides the outcome, so reordering the road changes the layout.
 */
#include "game/world/update_milestone.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/world/ground_piece.h"
#include "game/world/milestone_value_calculate.h"
#include "game/world/particle_spawner.h"
#include "game/world/vantor_sequencial.h"

namespace game {

bool UpdateMilestone::HasFuel(int roadIndex, int fuelGapValue) {
    const int gap = fuelGapValue - 1;
    // With fuelGapValue 8 the gap is 7, so index 14 passes and 15 does not. The gap test comes
    // first to keep the remainder from dividing by zero when fuelGapValue is 1; index 0 needs its
    // own test because its remainder is 0.
    return gap > 0 && roadIndex != 0 && roadIndex % gap == 0;
}

void UpdateMilestone::UpdateMilestonesFules() {
    engine::SceneObject* mainObject = engine::SceneObject::FindByName("MainTerrain", true);
    auto* generator = mainObject ? mainObject->GetComponent<VantorSequencial>() : nullptr;
    if (!generator) {
        engine::Log::Warning("UpdateMilestone: no road generator on \"MainTerrain\"");
        return;
    }
    const auto& road = generator->terrains;

    mainTerrains.clear();
    for (MilestoneValueCalculate* m :
         gameObject().GetComponentsInChildren<MilestoneValueCalculate>(true))
        if (auto* piece = m->gameObject().GetComponent<GroundPiece>())
            mainTerrains.emplace_back(piece);

    // Re-order the pieces under their parent to match the road order.
    for (const auto& piece : road)
        if (piece &&
            std::find(mainTerrains.begin(), mainTerrains.end(), piece) != mainTerrains.end())
            piece->transform().SetAsLastSibling();

    // Missing pieces get a null entry, which keeps milestones[i] matched to road[i] in the loop
    // below.
    milestones.clear();
    for (const auto& piece : road)
        milestones.emplace_back(piece ? piece->gameObject().GetComponent<MilestoneValueCalculate>()
                                      : nullptr);

    // Number and label both restart here, so running the step again does not count on from the
    // previous run.
    triggarStartID = 0;
    int value = milestoneStartValue;
    for (size_t i = 0; i < road.size(); ++i) {
        GroundPiece* piece = road[i].get();
        // A missing piece uses up neither a number nor a label: without piece 3, piece 5 takes
        // label 400 instead of 600.
        if (!piece) continue;
        MilestoneValueCalculate* milestone = milestones[i].get();
        engine::Transform& t = piece->transform();
        engine::Transform* group = t.Find("RoadObjects/HightScore");
        if (HasCheckpoint(static_cast<int>(i))) {
            if (group) group->gameObject().SetActive(true);
            engine::Transform* label =
                t.Find("RoadObjects/HightScore/Mt/CanvasCheckPoint/TextCheckPoint");
            engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
            if (milestone) {
                milestone->mileStoneAvailable = true;
                milestone->mileStoneTXT = text;
            }
            engine::Transform* trigger = t.Find("RoadObjects/HightScore/ParticleTrigger");
            auto* spawner =
                trigger ? trigger->gameObject().GetComponent<ParticleSpawner>() : nullptr;
            if (!spawner) {
                engine::Log::Warning(engine::Str("UpdateMilestone: no checkpoint trigger on ",
                                                 piece->gameObject().name));
            } else {
                spawner->triggerID = ++triggarStartID;
            }
            if (text) text->SetText(std::to_string(value));
            value += kMilestoneStep;
        } else {
            if (milestone) milestone->mileStoneAvailable = false;
            if (group) group->gameObject().SetActive(false);
        }
    }
    // Fuel is independent of checkpoints: with the default gap, piece 7 gets both groups, while
    // piece 14 gets fuel alone.
    for (size_t i = 0; i < road.size(); ++i) {
        if (!road[i]) continue;
        if (engine::Transform* fuel = road[i]->transform().Find("RoadObjects/FuelGrp"))
            fuel->gameObject().SetActive(HasFuel(static_cast<int>(i), fuelGapValue));
        engine::Log::Debug("Value Added");
    }
    engine::Log::Debug("Milestone Updated");
}

}  // namespace game
