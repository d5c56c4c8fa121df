/*
 * Works out from the engine's objects where a UI graphic falls on the screen and what cuts it.
 * ViewOf picks the camera, if there is one, and that view is what ToScreen, Bounds and MaskClip
 * use to turn world corners into pixels.
 */
#include "app/desktop/UiGeometry.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace desktop {

// Rectangles that do not meet give an inverted result, which empty() reports: 0 to 10 with 20 to
// 30 gives x0 = 20, x1 = 10.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// A default CanvasView has no camera and counts as seen, so a graphic without a canvas is treated
// as an overlay.
CanvasView ViewOf(const eng::Graphic* graphic) {
    const eng::Canvas* canvas = graphic->canvas();
    if (!canvas) return {};
    const eng::Canvas* root = canvas->rootCanvas();
    if (root->renderMode() == eng::RenderMode::ScreenSpaceOverlay) return {};
    // A screen-space canvas without its camera is laid over the screen like an overlay.
    const eng::Camera* camera = root->eventCamera();
    return {camera, camera != nullptr || root->renderMode() != eng::RenderMode::WorldSpace};
}

eng::Vector2 ToScreen(const CanvasView& view, const eng::Vector3& world) {
    if (view.overlay()) return {world.x, world.y};
    eng::Vector3 s = view.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

ScreenRect Bounds(const CanvasView& view, const std::array<eng::Vector3, 4>& corners) {
    // Starts inside out so that the first corner sets all four sides.
    ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const eng::Vector3& c : corners) {
        eng::Vector2 s = ToScreen(view, c);
        r.x0 = std::min(r.x0, s.x);
        r.y0 = std::min(r.y0, s.y);
        r.x1 = std::max(r.x1, s.x);
        r.y1 = std::max(r.y1, s.y);
    }
    return r;
}

// Climbs from the graphic's own object to the root, intersecting as it goes. A rotated mask clips
// by the upright box around its corners. The sorting test comes after the object's own masks are
// added, so a mask on such a canvas still counts.
std::optional<ScreenRect> MaskClip(const eng::Graphic* graphic, const CanvasView& view) {
    std::optional<ScreenRect> clip;
    auto add = [&](const eng::RectTransform* rt) {
        if (!rt) return;
        ScreenRect r = Bounds(view, rt->worldCorners());
        clip = clip ? clip->Intersect(r) : r;
    };
    for (const eng::Transform* t = graphic->transform(); t; t = t->parent()) {
        const eng::GameObject* go = t->gameObject();
        for (eng::Mask* m : go->GetComponents<eng::Mask>())
            if (m->enabled()) add(m->rectTransform());
        for (eng::RectMask2D* m : go->GetComponents<eng::RectMask2D>())
            if (m->enabled()) add(m->rectTransform());
        // A canvas that sorts on its own ends what the masks above it say, as for pointer rays.
        if (const eng::Canvas* c = go->GetComponent<eng::Canvas>(); c && c->overrideSorting()) break;
    }
    return clip;
}

bool IsHiddenMaskGraphic(const eng::Graphic* graphic) {
    const eng::Mask* mask = graphic->gameObject()->GetComponent<eng::Mask>();
    return mask && mask->enabled() && !mask->showMaskGraphic();
}

float DrawnAlpha(const eng::Graphic* graphic) {
    return graphic->color().a * eng::CanvasGroup::EffectiveAlpha(graphic->gameObject());
}

}  // namespace desktop
