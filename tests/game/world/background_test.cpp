// Background layers and the other ground streamers: random strips that follow the car
// both ways, a pool of one, the empty pool, and freezing when the car is let go; the
// layers every level builds: pictures of their own, in view at any height of its road.

#include <set>

#include "content/levels/level_world.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/child_component_collector.h"
#include "game/world/environment_2d.h"
#include "game/world/sequencial_terrain.h"
#include "game/world/terrain_spawner_new.h"
#include "game/world/vantor_terrain_2d_endless_bg.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

class BackgroundTest : public WorldTest {
  protected:
    /// A layer that stands still (no parallax drift) with pieces of the given widths.
    VantorTerrain2DEndlessBG* Layer(std::vector<float> widths) {
        engine::World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("BG_far");
        o->tag = "BGSpawner";
        SceneObject* pool = SceneObject::Create("Pool", &o->transform());
        for (size_t i = 0; i < widths.size(); ++i) {
            SceneObject* p = SceneObject::Create("Hill" + std::to_string(i), &pool->transform());
            p->AddComponent<GroundPiece>()->width = widths[i];
        }
        auto* layer = o->AddComponent<VantorTerrain2DEndlessBG>();
        layer->groundContainer = &pool->transform();
        layer->xSpeed = layer->ySpeed = 0;
        car = SceneObject::Create("Car");
        layer->follow = &car->transform();
        return layer;
    }
    /// Puts the car at `x` and lets the strip settle (it shifts once per frame at most).
    void MoveCar(float x, int frames = 1) {
        car->transform().SetPosition({x, 0, 0});
        Frames(frames);
    }
};

// Every level's three layers: a pool of different pictures each, and, wherever the car is on
// the road, the top of each layer's pictures between 2 m and 7 m above the car (the camera
// shows at least 7 m above it): the layers neither sink behind the road on a long climb nor
// float off the top of the screen.
TEST_F(BackgroundTest, EveryLevelsLayersShowTheirOwnPicturesAtAnyHeightOfItsRoad) {
    for (int l = 0; l < content::LevelFile::kLevelCount; ++l) {
        SCOPED_TRACE("Level" + std::to_string(l));
        SetUp();
        content::LevelData data;
        ASSERT_TRUE(content::LevelFile::Load(l, data));
        content::LevelWorld world;
        {
            engine::World::ConstructionScope scope;
            world = content::BuildLevelWorld(l);
        }
        auto* env = world.environment->GetComponent<Environment2D>();
        ASSERT_EQ(env->background->components.size(), 3u);
        for (auto& component : env->background->components) {
            auto* layer = dynamic_cast<VantorTerrain2DEndlessBG*>(component.get());
            ASSERT_NE(layer, nullptr);
            SCOPED_TRACE(layer->gameObject().name);
            std::set<std::string> pictures;
            float height = 0;
            for (engine::Transform* piece : layer->groundContainer->children()) {
                auto* r = piece->gameObject().GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(r, nullptr);
                EXPECT_FALSE(r->sprite.placeholder) << piece->gameObject().name;
                pictures.insert(r->sprite.name + "/" + std::to_string(r->sprite.rect.x) + "," +
                                std::to_string(r->sprite.rect.y));
                height = r->sprite.size().y;
            }
            EXPECT_EQ(pictures.size(), static_cast<size_t>(content::kLayerPictures));
            for (const content::PieceData& piece : data.pieces)
                for (Vec2 p : piece.surface) {
                    const float car = p.y + 1.f;  // the body rides about a metre up
                    const float top = car * layer->ySpeed - layer->yOffset + height - car;
                    EXPECT_GT(top, 2.f) << "car at height " << car;
                    EXPECT_LT(top, 7.f) << "car at height " << car;
                }
        }
    }
}

TEST_F(BackgroundTest, APoolOfOnePieceKeepsReusingIt) {
    VantorTerrain2DEndlessBG* layer = Layer({10});
    MoveCar(5);
    GroundPiece* only = layer->middleGround.get();
    ASSERT_NE(only, nullptr);
    struct Step {
        float car, pieceX;
    } steps[] = {{5, 0}, {12, 10}, {25, 20}, {19, 10}, {-3, 0}};
    for (const Step& s : steps) {
        MoveCar(s.car);
        EXPECT_EQ(layer->middleGround.get(), only);
        EXPECT_TRUE(only->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(only->transform().position().x, s.pieceX) << "car at " << s.car;
    }
}

TEST_F(BackgroundTest, PiecesJoinFlushGoingForwardAndBackward) {
    engine::Random::InitState(7);
    VantorTerrain2DEndlessBG* layer = Layer({10, 20, 30, 15});
    MoveCar(0);
    for (float x : {27.3f, 61.7f, 112.9f, 71.1f, 21.4f, -33.3f, -81.9f, 6.1f}) {
        MoveCar(x, 10);
        const GroundPiece *l = layer->leftGround.get(), *m = layer->middleGround.get(),
                          *r = layer->rightGround.get();
        ASSERT_TRUE(l && m && r) << x;
        EXPECT_FLOAT_EQ(l->transform().position().x + l->Width(), m->transform().position().x) << x;
        EXPECT_FLOAT_EQ(m->transform().position().x + m->Width(), r->transform().position().x) << x;
        EXPECT_GT(x, m->transform().position().x) << "the car is over the middle piece";
        EXPECT_LT(x, r->transform().position().x);
        int shown = 0;
        for (engine::Transform* c : layer->transform().children())
            shown += c->gameObject().activeSelf() && c->gameObject().GetComponent<GroundPiece>();
        EXPECT_EQ(shown, 3) << x;
    }
}

TEST_F(BackgroundTest, ALayerLetGoOfStopsMoving) {
    VantorTerrain2DEndlessBG* layer = Layer({10, 10, 10});
    layer->xSpeed = 0.5f;
    MoveCar(40);
    const Vec3 at = layer->transform().position();
    EXPECT_FLOAT_EQ(at.x, 20.f);
    layer->follow.reset();  // the level was completed
    MoveCar(90);
    EXPECT_EQ(layer->transform().position(), at);
}

TEST_F(BackgroundTest, AStreamerWithTooFewPiecesSaysSoAndSwitchesOff) {
    VantorTerrain2DEndlessBG* empty = Layer({});
    SequencialTerrain* strip = nullptr;
    {
        engine::World::ConstructionScope scope;
        SceneObject* pool = SceneObject::Create("Pool");
        for (int i = 0; i < 2; ++i)
            SceneObject::Create("P", &pool->transform())->AddComponent<GroundPiece>()->width = 10;
        strip = SceneObject::Create("Strip")->AddComponent<SequencialTerrain>();
        strip->groundContainer = &pool->transform();
        strip->terrainCount = 0;  // use the two pieces there
    }
    Frames(1);
    EXPECT_FALSE(empty->enabled());
    EXPECT_FALSE(strip->enabled());
    EXPECT_TRUE(engine::Log::Contains(
        "BG_far Not enough terrains in container to generate endless terrain."));
    EXPECT_TRUE(engine::Log::Contains(
        "Strip Not enough terrains in container to generate endless terrain."));
}

TEST_F(BackgroundTest, ASequentialStripTakesItsPiecesInOrderBothWays) {
    SequencialTerrain* strip = nullptr;
    {
        engine::World::ConstructionScope scope;
        SceneObject* pool = SceneObject::Create("Pool");
        strip = SceneObject::Create("Strip")->AddComponent<SequencialTerrain>();
        strip->groundContainer = &pool->transform();
        for (int i = 0; i < 5; ++i)
            strip->grounds.push_back({"Piece" + std::to_string(i), [](SceneObject& o) {
                                          o.AddComponent<GroundPiece>()->width = 10;
                                      }});
        strip->terrainCount = 5;
        car = SceneObject::Create("Car");
        strip->follow = &car->transform();
    }
    auto name = [](const engine::Ref<GroundPiece>& p) { return p ? p->gameObject().name : ""; };
    MoveCar(5);
    EXPECT_EQ(name(strip->middleGround), "Piece0(Clone)");
    EXPECT_EQ(name(strip->leftGround), "Piece4(Clone)");
    EXPECT_EQ(name(strip->rightGround), "Piece1(Clone)");
    MoveCar(10);
    MoveCar(20);
    EXPECT_EQ(name(strip->rightGround), "Piece3(Clone)");
    MoveCar(19);  // back over the middle piece's left end
    EXPECT_EQ(name(strip->middleGround), "Piece1(Clone)");
    EXPECT_EQ(name(strip->leftGround), "Piece3(Clone)");  // the previous-piece rule counts down
    EXPECT_FLOAT_EQ(strip->leftGround->transform().position().x, 0.f);
}

TEST_F(BackgroundTest, ThePieceSpawnerCopiesOneTemplatePerFrame) {
    TerrainSpawnerNew* spawner = nullptr;
    {
        engine::World::ConstructionScope scope;
        SceneObject* pool = SceneObject::Create("Pool");
        spawner = SceneObject::Create("Spawner")->AddComponent<TerrainSpawnerNew>();
        spawner->groundContainer = &pool->transform();
        for (int i = 0; i < 4; ++i)
            spawner->terrainTemplates.push_back(
                {"T" + std::to_string(i), [](SceneObject& o) { o.AddComponent<GroundPiece>(); }});
    }
    std::vector<size_t> counts;
    for (int f = 0; f < 5; ++f) {
        Frames(1);
        counts.push_back(spawner->terrains.size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(spawner->spawnAmount, 3);
}

}  // namespace
}  // namespace game::test
