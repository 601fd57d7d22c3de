// The small pieces around the rivals: the recording switch and its app-wide holder, the
// rivals' collision pause at the start, the driver's faces and layers, and the menu's
// driver preview.

#include <gtest/gtest.h>

#include "content/drivers/driver_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/toggle.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_spawner_ui.h"
#include "game/rivals/disable_enemy_collision_on_start.h"
#include "game/rivals/toggle_recording.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

// Exercises the small rival components one at a time on the RivalsTest fixture, which resets the
// world, prefs and recording flag before each test. Timed behaviour is checked by running whole
// frames of 1/60 s and looking shortly before and after the expected moment. The driver preview
// tests share a helper that builds a complete preview object for a stored character id.
class RivalComponentsTest : public RivalsTest {};

TEST_F(RivalComponentsTest, TheRecordingToggleSetsRecordingModeForTheWholeApp) {
    SceneObject* o = SceneObject::Create("RecordingToggle");
    auto* toggle = o->AddComponent<engine::Toggle>();
    // Starts from a known off state, so the later switch to on is a real change that the bound
    // component has to pass on.
    toggle->SetIsOnWithoutNotify(false);
    o->AddComponent<ToggleRecording>()->Bind(*toggle);
    toggle->SetIsOn(true);
    EXPECT_TRUE(RV_Persistent::isRecordingMode);
    toggle->SetIsOn(false);
    EXPECT_FALSE(RV_Persistent::isRecordingMode);
}

TEST_F(RivalComponentsTest, TheFirstPersistentHolderSurvivesLaterCopiesGo) {
    // A leftover non-zero count, so the zero expected below can only come from adding the holder.
    RV_Persistent::raceCount = 4;
    SceneObject* first = SceneObject::Create("RV_Persistent");
    auto* kept = first->AddComponent<RV_Persistent>();
    EXPECT_EQ(RV_Persistent::instance, kept);
    EXPECT_EQ(RV_Persistent::raceCount, 0);
    // Held through a Ref because the object is destroyed during the next frame; the Ref then tests
    // false, where a raw pointer would dangle.
    engine::Ref<SceneObject> second = SceneObject::Create("RV_Persistent");
    second->AddComponent<RV_Persistent>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(RV_Persistent::instance, kept);
}

TEST_F(RivalComponentsTest, RivalsPassThroughEachOtherForTwoRealSecondsWhenTheRunStarts) {
    SceneObject* part = SceneObject::Create("AICollider");
    // Two colliders on one object, to show that the pause covers both and not just the first
    // found.
    auto* a = part->AddComponent<engine::BoxCollider>();
    auto* b = part->AddComponent<engine::BoxCollider>();
    part->AddComponent<DisableEnemyCollisionOnStart>();
    Frames(1);
    GameManager::OnGamePlaying.Raise();
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    engine::Time::timeScale = 0;  // real time: a pause does not stretch it
    // Two seconds are 120 frames: after 118 the colliders are still off, and the 3 frames below
    // bring the total to 121, just past the end.
    Frames(118);
    EXPECT_FALSE(a->enabled());
    Frames(3);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());

    part->SetActive(false);  // a hidden car does not listen
    GameManager::OnGamePlaying.Raise();
    EXPECT_TRUE(a->enabled());
}

TEST_F(RivalComponentsTest, TheHappyFaceLastsThreeSecondsAndLayersMoveTogether) {
    engine::Prefs::SetInt("CharacterID", 2);
    SceneObject* driver = engine::Instantiate(content::DriverTemplate(2), Vec3{});
    auto* face = driver->GetComponent<CharacterConnection>();
    ASSERT_EQ(face->vargoExpressions.size(), 2u);
    Frames(1);
    EXPECT_EQ(CharacterConnection::instanceCharConnection, face);
    face->SetSamosaCollecExpression();
    EXPECT_EQ(face->characterExpression->sprite.name, "bendo_face_happy");
    // 175 frames are about 2.92 s, still inside the three seconds; 10 more make 185, about 3.08 s,
    // when the normal face is back.
    Frames(175);
    EXPECT_EQ(face->characterExpression->sprite.name, "bendo_face_happy");
    Frames(10);
    EXPECT_EQ(face->characterExpression->sprite.name, "bendo_face_normal");

    face->AssignCharacterLayer("FriendVehicle1");
    EXPECT_EQ(face->fullBodyparts.size(), 10u);  // nine parts and the face
    for (auto& sr : face->fullBodyparts) EXPECT_EQ(sr->sortingLayerName, "FriendVehicle1");
}

TEST_F(RivalComponentsTest, StopExpressionStopsTheHappyFaceRoutineFiveSecondsLater) {
    engine::Prefs::SetInt("CharacterID", 0);
    SceneObject* driver = engine::Instantiate(content::DriverTemplate(0), Vec3{});
    auto* face = driver->GetComponent<CharacterConnection>();
    Frames(1);
    face->SetSamosaCollecExpression();
    face->StopExpression();  // stops whatever happy face runs 5 s from now
    // 240 frames are 4 s, so the first happy face has already ended by itself at 3 s, before the
    // delayed stop is due.
    Frames(240);
    EXPECT_EQ(face->characterExpression->sprite.name, "tavik_face_normal");
    face->SetSamosaCollecExpression();  // at 4 s: would end at 7 s, but is stopped at 5 s
    // Now 8 s in, past the 7 s at which the second face would have ended. It stays happy because
    // the stop at 5 s cut off the routine before it could restore the normal face.
    Frames(240);
    EXPECT_EQ(face->characterExpression->sprite.name, "tavik_face_happy");
}

class DriverPreviewTest : public RivalsTest {
  protected:
    // Builds a preview for the stored id `character`. The construction scope holds back the
    // component's start-up until the return, so the fields assigned after AddComponent are in
    // place when it runs; the tests read the result without running a frame.
    CharacterSpawnerUI* Preview(int character, bool* setPlayer = nullptr) {
        engine::Prefs::SetInt("CharacterID", character);
        engine::World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("CharacterPreview");
        auto* rb = o->AddComponent<engine::RigidBody>();
        rb->SetBodyType(engine::BodyType::Static);
        auto* preview = o->AddComponent<CharacterSpawnerUI>();
        content::SetDriverModels(*preview);
        preview->rb = rb;
        preview->hipPosition = &SceneObject::Create("Hip", &o->transform())->transform();
        preview->hipPosition->SetLocalPosition({0, 1, 0});
        preview->changableMat = engine::Material::Create("locked", engine::Color::black());
        // The lambda keeps the raw pointer, so the caller's bool must outlive any call the preview
        // makes to it.
        if (setPlayer) preview->setPlayer = [setPlayer] { *setPlayer = true; };
        return preview;
    }
};

TEST_F(DriverPreviewTest, ShowsTheStoredDriverSeatedAndGoesWhenDisabled) {
    bool setPlayer = false;
    CharacterSpawnerUI* preview = Preview(1, &setPlayer);
    EXPECT_TRUE(setPlayer);
    ASSERT_TRUE(preview->charac);
    EXPECT_EQ(preview->charac->name, "Mirra(Clone)");
    EXPECT_EQ(preview->charac->transform().parent(), &preview->transform());
    // The hip sits one unit above a preview left at the origin, which puts the seated model at (0,
    // 1, 0).
    EXPECT_EQ(preview->charac->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(preview->selectedCharacParts.size(), 10u);
    auto* first = preview->charac->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_EQ(first->material, preview->changableMat);
    for (engine::Joint* j : preview->hingeConnection->CarJoints())
        EXPECT_EQ(j->connectedBody(), preview->rb.get());

    // Cleared first, since the material already matched above and the check after the reset would
    // otherwise prove nothing.
    first->material = nullptr;
    preview->ResetCharacterColor();
    EXPECT_EQ(first->material, preview->changableMat);

    // A separate Ref to the model, so its destruction can be seen whatever the preview does with
    // its own `charac`.
    engine::Ref<SceneObject> model = preview->charac.get();
    preview->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(model);
}

TEST_F(DriverPreviewTest, TheRivalGroupShowsNoDriver) {
    CharacterSpawnerUI* preview = Preview(3);
    EXPECT_FALSE(preview->charac);
    preview->ResetCharacterColor();  // nothing to paint
    EXPECT_FALSE(preview->charac);
}

}  // namespace
}  // namespace game::test
