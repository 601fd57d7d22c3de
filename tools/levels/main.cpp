// hillvex_levels: designs the roads of the 24 levels and writes assets/levels/LevelN.json.
//
//   hillvex_levels [--out DIR] [--level N ...]   design, lay out and write (all levels by default)
//   hillvex_levels --check [--level N ...]       read the files back and report what is wrong
//
// Each road is designed by LevelDesigner, built as pieces by the game's terrain kit, and
// laid out by the game's own milestone layout step (UpdateMilestone::UpdateMilestonesFules:
// checkpoints and fuel groups), whose result is stored with the level.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/levels/level_file.h"
#include "content/levels/terrain_kit.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/whole_file.h"
#include "engine/ui/text.h"
#include "game/world/ground_piece.h"
#include "game/world/particle_spawner.h"
#include "game/world/update_milestone.h"
#include "game/world/vantor_sequencial.h"
#include "tools/levels/level_designer.h"

namespace {

using content::LevelData;
using content::LevelFile;

/// Runs the milestone layout on `level`'s pieces and stores its verdict in the data.
void LayOut(LevelData& level) {
    // Taken outside the inner block because the flush at the end needs it after the construction
    // scope has closed.
    engine::World& world = engine::World::Get();
    {
        engine::World::ConstructionScope scope;
        // Everything stays switched off: no component wakes up, the layout only reads and
        // switches objects.
        engine::SceneObject* root = engine::SceneObject::Create("LevelTool");
        // Switched off before anything is hung under it, so the road and the pool built below are
        // inactive in the hierarchy from the start.
        root->SetActive(false);
        engine::SceneObject* main = engine::SceneObject::Create("MainTerrain", &root->transform());
        auto* road = main->AddComponent<game::VantorSequencial>();
        engine::SceneObject* pool =
            engine::SceneObject::Create("GroundContainer", &root->transform());
        content::TerrainArt art = content::TerrainKit::ArtOf(level.theme);
        // Only active flags, a trigger id and a label text are read back from the pieces, so they
        // are built without pictures.
        art.pictures = false;
        for (int i = 0; i < static_cast<int>(level.pieces.size()); ++i) {
            // Both fields are cleared before the piece is built from them, so what is read back
            // further down is the layout's verdict and not a value the data already carried.
            level.pieces[static_cast<size_t>(i)].checkpoint.reset();
            level.pieces[static_cast<size_t>(i)].fuel = false;
            // Pieces are appended in level order, so terrains[i] stays the built form of
            // level.pieces[i]; the read-back loop relies on this.
            road->terrains.emplace_back(
                content::TerrainKit::BuildRoadPiece(pool->transform(), level, i, art));
        }
        auto* layout = pool->AddComponent<game::UpdateMilestone>();
        // The call takes no arguments: the whole road has to stand in the scene before it runs,
        // and its result is left in the objects.
        layout->UpdateMilestonesFules();

        for (size_t i = 0; i < level.pieces.size(); ++i) {
            engine::Transform& t = road->terrains[i]->transform();
            engine::Transform* group = t.Find("RoadObjects/HightScore");
            // The object's own switch is asked, not its state in the hierarchy: under the inactive
            // root every piece would count as off.
            if (group && group->gameObject().activeSelf()) {
                auto* spawner = t.Find("RoadObjects/HightScore/ParticleTrigger")
                                    ->gameObject()
                                    .GetComponent<game::ParticleSpawner>();
                auto* label = t.Find("RoadObjects/HightScore/Mt/CanvasCheckPoint/TextCheckPoint")
                                  ->gameObject()
                                  .GetComponent<engine::Text>();
                // A missing spawner gives trigger id 0 and a missing label an empty text; the
                // checkpoint itself is still stored.
                level.pieces[i].checkpoint = content::CheckpointData{
                    spawner ? spawner->triggerID : 0, label ? label->text() : ""};
            }
            engine::Transform* fuel = t.Find("RoadObjects/FuelGrp");
            // A piece without a fuel group counts as one without fuel.
            level.pieces[i].fuel = fuel && fuel->gameObject().activeSelf();
        }
        engine::Destroy(root);
    }
    // Runs once per level, so the objects of one road are cleared away before the next is built.
    world.FlushDestroyed();
}

// Prints one line of totals for a level. Writing and checking both end here, so their output can
// be compared line by line.
void Summary(const LevelData& d) {
    int checkpoints = 0, fuel = 0, coins = 0, kills = 0, crashes = 0, sets = 0;
    for (const auto& p : d.pieces) {
        // Counts whether a checkpoint is present, whatever its trigger id or text.
        checkpoints += p.checkpoint ? 1 : 0;
        fuel += p.fuel ? 1 : 0;
        // Coins are stored in groups: a piece with groups of 3 and 5 adds 8.
        for (const auto& g : p.coins) coins += static_cast<int>(g.size());
        kills += static_cast<int>(p.killZones.size());
        crashes += static_cast<int>(p.crashPoints.size());
        sets += static_cast<int>(p.setPieces.size());
    }
    std::printf(
        "%-8s %5.0f m  %2zu pieces  %2d checkpoints  %d fuel  %3d coins  %d kill zones  %d crash "
        "points  %d set pieces  finish %.0f m\n",
        d.name.c_str(), d.Length(), d.pieces.size(), checkpoints, fuel, coins, kills, crashes, sets,
        d.FinishX());
}

}  // namespace

int main(int argc, char** argv) {
    // Used only when writing; --out replaces it.
    std::string out = engine::Application::AssetPath("levels");
    std::vector<int> levels;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last fails this test and falls through to the
        // usage message.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--level" && i + 1 < argc) {
            // The option may be repeated: "--level 3 --level 7" handles 3, then 7, in the order
            // given.
            levels.push_back(std::atoi(argv[++i]));
        } else if (a == "--check") {
            check = true;
        } else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--level N ...] [--check]\n", argv[0]);
            // Exit code 2 means a bad command line, 1 that at least one level failed.
            return 2;
        }
    }
    if (levels.empty())
        for (int l = 0; l < LevelFile::kLevelCount; ++l) levels.push_back(l);
    engine::Log::SetEcho(false);

    int failures = 0;
    for (int l : levels) {
        // A number out of range is counted as a failure, and the remaining levels are still
        // handled.
        if (l < 0 || l >= LevelFile::kLevelCount) {
            std::fprintf(stderr, "no level %d\n", l);
            ++failures;
            continue;
        }
        if (check) {
            LevelData d;
            std::string error;
            if (!LevelFile::Load(l, d, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            } else {
                Summary(d);
            }
            continue;
        }
        // Each level gets a fresh designer, so its cursor, random state and planned events start
        // anew and the result does not depend on which levels ran before.
        LevelData d = levels::LevelDesigner(l).Design();
        // Has to come before the dump: the design carries no checkpoints or fuel until this step
        // fills them in.
        LayOut(d);
        const std::string path = out + "/Level" + std::to_string(l) + ".json";
        std::string error;
        if (!engine::WholeFile::Write(path, LevelFile::Dump(d), &error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
            continue;
        }
        Summary(d);
    }
    return failures == 0 ? 0 : 1;
}
