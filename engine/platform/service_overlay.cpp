#include "engine/platform/service_overlay.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace engine {

ServiceOverlay ServiceOverlay::Open(const std::string& name, const Content& content) {
    World::ConstructionScope scope;
    ServiceOverlay overlay;
    Canvas* canvas = UiFactory::CreateCanvas(name, kSortingOrder);
    SceneObject& root = canvas->gameObject();
    DontDestroyOnLoad(&root);
    overlay.root_ = &root;
    Transform* t = &root.transform();

    // The backdrop fills the screen and catches every tap meant for the game below.
    Image* back = UiFactory::CreateImage("Backdrop", t, {}, {0, 0}, {0, 0}, content.background);
    RectTransform& br = RectTransform::Of(back->gameObject());
    br.SetAnchors({0, 0}, {1, 1});
    br.sizeDelta = {0, 0};
    back->raycastTarget = true;

    Text* title = UiFactory::CreateText("Title", t, content.title, {0, 360}, {1600, 120}, 72);
    title->color = Color::white();
    float y = 200;
    for (size_t i = 0; i < content.lines.size(); ++i, y -= 90) {
        Text* line = UiFactory::CreateText("Line" + std::to_string(i), t, content.lines[i], {0, y},
                                           {1600, 80}, 48);
        line->color = Color::Hex(0xd8e2f0);
        overlay.lines_.emplace_back(line);
    }
    if (content.progressBar) {
        UiFactory::CreateImage("ProgressBack", t, {}, {0, y - 20}, {1000, 24},
                               Color::Hex(0x2a3550));
        Image* fill = UiFactory::CreateImage("ProgressFill", t, {}, {-500, y - 20}, {0, 24},
                                             Color::Hex(0xffc93c));
        RectTransform::Of(fill->gameObject()).pivot = {0, 0.5f};
        overlay.fill_ = fill;
    }
    const float width = 420, gap = 60;
    const float total = content.actions.size() * width + (content.actions.size() - 1.f) * gap;
    float x = -total / 2 + width / 2;
    for (const Action& a : content.actions) {
        Button* b = UiFactory::CreateButton(a.name, t, {}, a.label, {x, -380}, {width, 120});
        if (auto* img = b->GetComponent<Image>()) img->color = Color::Hex(0x3d7bd9);
        if (auto* label = b->GetComponentInChildren<Text>()) label->color = Color::white();
        if (a.onClick) b->onClick.Add(&root, a.onClick);
        x += width + gap;
    }
    canvas->UpdateLayout();
    return overlay;
}

bool ServiceOverlay::IsOpen() const { return static_cast<bool>(root_); }

void ServiceOverlay::SetLine(size_t index, const std::string& text) {
    if (index < lines_.size() && lines_[index]) lines_[index]->SetText(text);
}

void ServiceOverlay::SetProgress(float fraction) {
    if (!fill_) return;
    RectTransform::Of(fill_->gameObject()).sizeDelta = {1000 * std::clamp(fraction, 0.f, 1.f), 24};
}

void ServiceOverlay::Close() {
    if (root_) Destroy(root_.get());
    root_.reset();
    lines_.clear();
    fill_.reset();
}

SceneObject* ServiceOverlay::root() const { return root_.get(); }

}  // namespace engine
