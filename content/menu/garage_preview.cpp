#include "content/menu/garage_preview.h"

#include <algorithm>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/drivers/driver_templates.h"
#include "content/layers.h"
#include "content/race/ui_kit.h"
#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "game/rivals/character_spawner_ui.h"
#include "game/vehicle/car_ui_sound_control.h"
#include "game/world/sorting_order.h"

namespace content::progress {

using namespace engine;

namespace {

// Far from the menu camera; the preview camera looks at this point.
constexpr Vec3 kOrigin{1000, 0, 0};
constexpr float kViewHalfHeight = 2.25f;  ///< m: a 4.5 m tall view, 8 m wide at 16:9
constexpr int kTextureWidth = 1280, kTextureHeight = 720;
/// The floor line of the backdrop and the top of the stand, m from the origin.
constexpr float kStandTop = -1.05f;
/// The stand picture's scale, and how far its top lies below its pivot, m.
constexpr float kStandScale = 0.8f;
constexpr float kStandTopBelowPivot = -0.3f;
/// Where a shown car is dropped from: its root at y = -1 under the holder.
constexpr float kHolderY = 0.45f;

void SetLayerDeep(SceneObject& o, int layer) {
    o.layer = layer;
    for (Transform* c : o.transform().children()) SetLayerDeep(c->gameObject(), layer);
}

SpriteRenderer* Sprite(SceneObject& parent, const std::string& name, const std::string& sprite,
                       Vec2 pos, float scale, const std::string& layer, int order) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

/// One preview car: its template, a body that can fall and wheel colliders to land on.
SceneObject* PreviewCar(SceneObject& holder, int c, bool rivalGroup) {
    const CarCatalogue& cat = CarCatalogue::Get();
    const CarData* data = rivalGroup ? cat.Rival(c) : cat.Hero(c);
    if (!data) return nullptr;
    SceneObject* car = Instantiate(PreviewCarTemplate(c, rivalGroup), &holder.transform());
    car->transform().SetLocalPosition({0, -1, 0});
    auto* rb = car->AddComponent<RigidBody>();
    rb->SetBodyType(BodyType::Static);
    rb->SetFreezeRotation(true);
    for (const WheelData* w : {&data->back, &data->front}) {
        SceneObject* col = SceneObject::Create("WheelCollider", &car->transform());
        col->transform().SetLocalPosition(w->position);
        col->AddComponent<CircleCollider>()->SetRadius(w->radius);
    }
    if (!rivalGroup) {
        // The hero cars seat the chosen driver (the rival group is drawn into its cars).
        SceneObject* hip = SceneObject::Create("HipPosition", &car->transform());
        hip->transform().SetLocalPosition(data->hip);
        auto* seat = SceneObject::Create("Driver", &car->transform())
                         ->AddComponent<game::CharacterSpawnerUI>();
        SetDriverModels(*seat);
        seat->hipPosition = &hip->transform();
        seat->rb = rb;
    }
    // The shown car idles on its stand, at the stored engine volume.
    auto* engineSound = car->AddComponent<AudioSource>();
    engineSound->clip = Sound("engine_loop");
    engineSound->SetLoop(true);
    engineSound->SetPitch(0.7f);
    car->AddComponent<game::CarUISoundControl>();
    car->SetActive(false);
    return car;
}

/// On a view of the preview picture: keeps the preview camera on while a view is active.
/// The camera draws into its texture before the screen's cameras, so a panel opened this
/// frame shows the picture of this frame.
class PreviewCameraWhileShown : public Component {
  public:
    Ref<Camera> camera;
    std::shared_ptr<int> shownViews;

    void OnEnabled() override { Set(+1); }
    void OnDisabled() override { Set(-1); }

  private:
    void Set(int change) {
        if (!shownViews) return;
        *shownViews = std::max(0, *shownViews + change);
        if (Camera* c = camera.get()) c->SetEnabled(*shownViews > 0);
    }
};

}  // namespace

GaragePreview BuildGaragePreview() {
    GaragePreview p;
    SceneObject* root = SceneObject::Create("GaragePreview");
    p.root = root;
    root->transform().SetPosition(kOrigin);

    SceneObject* camObj = SceneObject::Create("GarageCamera", &root->transform());
    camObj->transform().SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = kViewHalfHeight;
    cam->backgroundColor = Color::Hex(0x2a3b5c);
    cam->cullingMask = (1u << kGaragePreviewLayer) | (1u << kDriverLayer);
    cam->targetTexture = RenderTexture::Create(kTextureWidth, kTextureHeight);
    cam->SetEnabled(false);  // until a view of its picture shows (PreviewCameraWhileShown)
    p.camera = cam;

    // The backdrop is 10.16 m wide at scale 1; the floor line sits 380 of its 572 px down.
    const float backScale = 2 * kViewHalfHeight * 16.f / 9.f / 10.16f;
    const float floorFromCentre = (286.f - 380.f) / 100.f * backScale;
    Sprite(*root, "Backdrop", "ui_garage_back", {0, kStandTop - floorFromCentre}, backScale,
           "Background", 0);
    SpriteRenderer* stand = Sprite(*root, "Stand", "ui_garage_stand",
                                   {0, kStandTop - kStandTopBelowPivot}, kStandScale, "Ground", 0);
    // Its order among the ground layer's pictures is set when it starts.
    stand->gameObject().AddComponent<game::SortingOrder>()->Order = 1;
    // The stand's top: a flat edge the shown car drops onto.
    SceneObject* floor = SceneObject::Create("StandTop", &root->transform());
    floor->transform().SetLocalPosition({0, kStandTop});
    floor->AddComponent<EdgeCollider>()->SetPoints({{-2.5f, 0}, {2.5f, 0}});

    SceneObject* holder = SceneObject::Create("Cars", &root->transform());
    holder->transform().SetLocalPosition({0, kHolderY, 0});
    const CarCatalogue& cat = CarCatalogue::Get();
    for (int c = 0; c < static_cast<int>(cat.heroCars.size()); ++c)
        if (SceneObject* car = PreviewCar(*holder, c, false)) p.hero.push_back(car);
    for (int k = 0; k < static_cast<int>(cat.rivalCars.size()); ++k)
        if (SceneObject* car = PreviewCar(*holder, k, true)) p.rival.push_back(car);

    SetLayerDeep(*root, kGaragePreviewLayer);
    return p;
}

Image* GarageView(const std::string& name, Transform* parent, const GaragePreview& preview,
                  Vec2 pos, Vec2 size) {
    Image* img = ui::Picture(name, parent, "", pos, size);
    if (preview.camera && preview.camera->targetTexture)
        img->sprite = preview.camera->targetTexture->ToSprite();
    img->raycastTarget = false;
    auto* onWhileShown = img->gameObject().AddComponent<PreviewCameraWhileShown>();
    onWhileShown->camera = preview.camera;
    onWhileShown->shownViews = preview.shownViews;
    return img;
}

}  // namespace content::progress
