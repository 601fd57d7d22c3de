#include "engine/platform/ad_video_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/picture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace engine {
namespace {

constexpr float kTau = 6.28318531f;
constexpr float kHillSpeed = 50;     ///< UI units per second
constexpr float kGroundSpeed = 260;  ///< UI units per second
constexpr float kCloudSpeed = 18;
constexpr float kWheelBase = 120, kWheelRadius = 32;
/// The frame height the sizes and speeds above are for; a smaller frame scales them.
constexpr float kDesignHeight = 684;
/// The strips' heights as fractions of the frame's: the road stays clear of the
/// advertiser's strip along the frame's bottom.
constexpr float kHillStrip = 0.66f, kGroundStrip = 0.42f;

/// Heights of the two silhouettes as fractions of the frame's height, u in [0, 1): whole sine
/// periods only, so each strip joins its copy without a seam.
float HillHeight(float u) {
    return 0.5f + 0.07f * std::sin(kTau * u + 0.5f) + 0.04f * std::sin(kTau * 3 * u);
}
float GroundHeight(float u) {
    return 0.32f + 0.05f * std::sin(kTau * 2 * u) + 0.025f * std::sin(kTau * 3 * u + 1.3f);
}

Sprite Disc() {
    static const Sprite sprite = [] {
        constexpr int n = 128;
        Picture p(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f);
                const float a = std::clamp(n / 2.f - d, 0.f, 1.f);
                p.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(255 * a)});
            }
        return Sprite::Create(Texture::FromPicture(std::move(p), "ad_disc"));
    }();
    return sprite;
}

/// A white silhouette of `height` (a fraction of the frame's height) on a strip picture
/// that is `imageFraction` of the frame tall, tinted by the image that shows it.
Sprite Silhouette(float (*height)(float), float imageFraction, const char* name) {
    constexpr int w = 640, h = 180;
    Picture p(w, h);
    for (int x = 0; x < w; ++x) {
        const float top = height((x + 0.5f) / w) / imageFraction * h;  // pixels from bottom
        for (int y = 0; y < h; ++y) {
            const float fromBottom = h - (y + 0.5f);
            const float a = std::clamp(top - fromBottom + 0.5f, 0.f, 1.f);
            p.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(255 * a)});
        }
    }
    return Sprite::Create(Texture::FromPicture(std::move(p), name));
}

Image* Flat(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color c,
            Sprite sprite = {}) {
    Image* img = UiFactory::CreateImage(name, parent, std::move(sprite), pos, size, c);
    img->raycastTarget = false;
    return img;
}

}  // namespace

Sprite AdVideoScene::DiscSprite() { return Disc(); }

AdVideoScene* AdVideoScene::Build(SceneObject& frame, Vec2 size) {
    auto* scene = frame.AddComponent<AdVideoScene>();
    scene->size_ = size;
    scene->k_ = size.y / kDesignHeight;
    const float k = scene->k_;
    Transform* t = &frame.transform();
    const float w = size.x, h = size.y;
    Flat("Sky", t, {0, 0}, size, Color::Hex(0x86cdf5));
    Flat("Sun", t, {w * 0.28f, h * 0.24f}, {150 * k, 150 * k}, Color::Hex(0xffe066), Disc());
    for (int i = 0; i < 2; ++i)
        scene->clouds_[i] =
            Flat("Cloud" + std::to_string(i), t, {}, {(220 - 60.f * i) * k, (70 - 16.f * i) * k},
                 Color(1, 1, 1, 0.9f), Disc());
    static const Sprite hills = Silhouette(HillHeight, kHillStrip, "ad_hills");
    static const Sprite ground = Silhouette(GroundHeight, kGroundStrip, "ad_ground");
    for (int i = 0; i < 2; ++i)  // the far strip first: it is drawn behind the road
        scene->hills_[i] = Flat("Hills" + std::to_string(i), t, {}, {w + 2, h * kHillStrip},
                                Color::Hex(0x6fae58), hills);
    for (int i = 0; i < 2; ++i)
        scene->ground_[i] = Flat("Ground" + std::to_string(i), t, {}, {w + 2, h * kGroundStrip},
                                 Color::Hex(0x3f7d34), ground);
    // The car: a red body, a cabin with its window, two wheels.
    RectTransform* car = UiFactory::CreateRect("Car", t, {}, {240, 140});
    Transform* c = &car->transform();
    c->SetLocalScale({k, k, 1});  // drawn at its design size, scaled with the frame
    Flat("Body", c, {0, 30}, {210, 54}, Color::Hex(0xd9443a));
    Flat("Cabin", c, {-10, 74}, {110, 46}, Color::Hex(0xd9443a));
    Flat("Window", c, {-4, 74}, {84, 32}, Color::Hex(0xd8f0ff));
    for (int side : {-1, 1}) {
        const std::string n = side < 0 ? "Rear" : "Front";
        Flat(n + "Wheel", c, {side * kWheelBase / 2, 0}, {2 * kWheelRadius, 2 * kWheelRadius},
             Color::Hex(0x202226), Disc());
        Flat(n + "Hub", c, {side * kWheelBase / 2, 0}, {24, 24}, Color::Hex(0xb8bec8), Disc());
    }
    scene->car_ = &car->gameObject();
    scene->Place();
    return scene;
}

float AdVideoScene::GroundAt(float x, double seconds) const {
    const float w = size_.x;
    if (w <= 0) return 0;
    const float scroll = static_cast<float>(std::fmod(seconds * kGroundSpeed * k_, w));
    float u = std::fmod(x + w / 2 + scroll, w) / w;
    if (u < 0) u += 1;
    return GroundHeight(u) * size_.y;
}

void AdVideoScene::OnFrame() {
    time_ += Time::unscaledDeltaTime;
    Place();
}

void AdVideoScene::Place() {
    const float w = size_.x, h = size_.y;
    auto strip = [&](Ref<Image>* pair, float speed, float height) {
        const float scroll = static_cast<float>(std::fmod(time_ * speed * k_, w));
        for (int i = 0; i < 2; ++i)
            if (pair[i])
                RectTransform::Of(pair[i]->gameObject())
                    .SetAnchoredPosition({i * w - scroll, -h / 2 + height / 2});
    };
    for (int i = 0; i < 2; ++i)
        if (clouds_[i]) {
            // Drifts leftwards, comes back in on the right.
            const float span = w + 300 * k_;
            float cx = std::fmod(static_cast<float>(w * (0.15f + 0.5f * i) + 150 * k_ -
                                                    time_ * kCloudSpeed * k_ * (1 + i)),
                                 span);
            if (cx < 0) cx += span;
            RectTransform::Of(clouds_[i]->gameObject())
                .SetAnchoredPosition({cx - span / 2, h * (0.3f - 0.12f * i)});
        }
    strip(hills_, kHillSpeed, h * kHillStrip);
    strip(ground_, kGroundSpeed, h * kGroundStrip);
    if (!car_) return;
    const float x = -0.12f * w;
    const float base = kWheelBase * k_;
    const float rear = GroundAt(x - base / 2, time_);
    const float front = GroundAt(x + base / 2, time_);
    RectTransform& car = RectTransform::Of(*car_);
    car.SetAnchoredPosition({x, -h / 2 + (rear + front) / 2 + (kWheelRadius - 4) * k_});
    car_->transform().SetLocalRotation(std::atan2(front - rear, base) * 360 / kTau);
}

}  // namespace engine
