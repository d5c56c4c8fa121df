/*
 * Walks the canvases' graphics in draw order and turns each visible image or text into triangles
 * for the sprite batch. Draw picks the view and the clip for a graphic, then hands its world
 * corners to DrawImage or DrawText, which place pieces by fractions of the rectangle, so rotation
 * and perspective come along with the corners. Text first goes through LayOutText, which turns
 * canvas units into pixels and builds the request that the text cache renders. The batch stays
 * open across graphics that share a camera.
 */
#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/FillGeometry.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace desktop {
namespace {
using eng::Vector2;
using eng::Vector3;

// A point of the rectangle by its fractions across (u) and up (v): corners are bottom left,
// top left, top right, bottom right.
Vector3 At(const std::array<Vector3, 4>& c, float u, float v) {
    // Fractions outside 0 to 1 are allowed and land beyond the edges; DrawText uses that for the
    // margin around its letters.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

void QuadAt(SpriteBatch& batch, const std::array<Vector3, 4>& c, float u0, float v0, float u1, float v1,
            Vector2 uv0, Vector2 uv1, const eng::Color& color) {
    Vector3 q[4] = {At(c, u0, v0), At(c, u0, v1), At(c, u1, v1), At(c, u1, v0)};
    batch.Quad(q, uv0, uv1, color);
}

// Radial360 leaves the switch for the final return, so a value not listed here is treated the same
// way.
FillKind KindOf(eng::Image::FillMethod m) {
    switch (m) {
        case eng::Image::FillMethod::Horizontal:
            return FillKind::Horizontal;
        case eng::Image::FillMethod::Vertical:
            return FillKind::Vertical;
        case eng::Image::FillMethod::Radial90:
            return FillKind::Radial90;
        case eng::Image::FillMethod::Radial180:
            return FillKind::Radial180;
        case eng::Image::FillMethod::Radial360:
            break;
    }
    return FillKind::Radial360;
}

}  // namespace

HAlign HorizontalOf(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperCenter:
        case eng::TextAnchor::MiddleCenter:
        case eng::TextAnchor::LowerCenter:
            return HAlign::Center;
        case eng::TextAnchor::UpperRight:
        case eng::TextAnchor::MiddleRight:
        case eng::TextAnchor::LowerRight:
            return HAlign::Right;
        default:
            return HAlign::Left;
    }
}

// Relies on the anchors being numbered in rows of three, so 4 / 3 gives 1. DrawText takes 0 as
// top, 2 as bottom and the rest as middle.
int VerticalOf(eng::TextAnchor a) {
    int i = static_cast<int>(a);
    return i / 3;
}

LaidText LayOutText(const eng::Text& text, const CanvasView& view, const std::array<Vector3, 4>& c,
                    FontSystem* fonts) {
    LaidText laid;
    TextRequest& request = laid.request;
    request.pixelSize = 0;
    eng::Rect rect = text.rectTransform()->rect();
    // Screen pixels per canvas unit along the rectangle, so letters are drawn at the size they show.
    Vector2 s0 = ToScreen(view, c[0]), s1 = ToScreen(view, c[1]), s3 = ToScreen(view, c[3]);
    float ppu = 0;
    // A rectangle 200 units wide that spans 300 pixels gives 1.5, so font size 20 is drawn at 30
    // pixels. A rectangle with no usable width is measured by its height, and failing that the
    // canvas's scale factor is used.
    if (rect.width > 1e-3f) ppu = (s3 - s0).magnitude() / rect.width;
    if (ppu <= 0 && rect.height > 1e-3f) ppu = (s1 - s0).magnitude() / rect.height;
    if (ppu <= 0) {
        const eng::Canvas* canvas = text.canvas();
        ppu = canvas ? canvas->scaleFactor() : 1.0f;
    }
    laid.pixelsPerUnit = ppu;
    request.pixelSize = std::max(0, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * ppu)));
    request.font = text.font();
    // Rounded, so a line that just fits does not wrap on a rounding error of the projection.
    request.wrapWidth = rect.width > 0 ? static_cast<int>(std::lround(rect.width * ppu)) : 0;
    request.align = HorizontalOf(text.alignment());
    // Comes after pixelSize is set, because the outline's width is derived from it.
    if (text.outline()) {
        request.outline = FontSystem::OutlineFor(request.pixelSize);
        request.outlineColor = text.outlineColor();
    }
    laid.boxWidth = rect.width * ppu;
    laid.boxHeight = rect.height * ppu;
    // Equal sizes mean the text may not shrink; a smaller minimum, set just below for best fit, is
    // what lets WithWords look for a fitting size.
    laid.minPixelSize = request.pixelSize;
    if (text.resizeTextForBestFit())
        laid.minPixelSize = std::min(
            request.pixelSize, std::max(1, static_cast<int>(std::lround(text.resizeTextMinSize() * ppu))));
    // The text's own colour comes in through the tint so fades do not redraw the letters; colour
    // runs keep theirs.
    const eng::Color base = text.color();
    for (const eng::TextRun& run : text.runs()) {
        // A run in the text's own colour keeps its red, green and blue but goes in opaque, because
        // DrawText multiplies the text's alpha in through the tint. Leaving it here as well would
        // turn an alpha of 0.5 into 0.25.
        eng::Color rc = run.color == base ? eng::Color{base.r, base.g, base.b, 1.0f} : run.color;
        request.runs.push_back({run.text, rc});
    }
    // Without fonts nothing can be measured, so the request keeps its full size.
    if (fonts && laid.minPixelSize < request.pixelSize) request = WithWords(laid, request.runs, *fonts);
    return laid;
}

// Puts other words into an existing layout, fitting the size again for them. The runs go in before
// FitPixelSize is called, since it is given the request to measure, and the outline is worked out
// again for the size that comes back.
TextRequest WithWords(const LaidText& laid, std::vector<StyledRun> runs, FontSystem& fonts) {
    TextRequest request = laid.request;
    request.runs = std::move(runs);
    if (laid.minPixelSize >= request.pixelSize || request.pixelSize < 1) return request;
    request.pixelSize = fonts.FitPixelSize(request, laid.minPixelSize, laid.boxWidth, laid.boxHeight);
    if (request.outline > 0) request.outline = FontSystem::OutlineFor(request.pixelSize);
    return request;
}

void UiRenderer::Draw(const Viewport& viewport) {
    begun_ = false;
    for (const eng::Canvas::DrawItem& item : eng::Canvas::DrawOrder()) {
        const eng::Graphic* g = item.graphic;
        const eng::RectTransform* rt = g->rectTransform();
        if (!rt || !g->isActiveAndEnabled() || IsHiddenMaskGraphic(g)) continue;
        float alpha = eng::CanvasGroup::EffectiveAlpha(g->gameObject());
        if (alpha <= 0.001f) continue;
        CanvasView view = ViewOf(g);
        if (!view.seen) continue;
        // Has to come before SetClip: a change of view calls Begin, which resets the clip, and the
        // mask set earlier would be lost.
        UseView(view, viewport);
        batch_.SetClip(ClipFor(g, view, viewport));
        std::array<Vector3, 4> corners = rt->worldCorners();
        // On an overlay x and y are already pixels, so depth is flattened and plays no part in
        // placing the graphic.
        if (view.overlay())
            for (Vector3& c : corners)
                c.z = 0;
        if (auto* image = dynamic_cast<const eng::Image*>(g))
            DrawImage(*image, corners, alpha);
        else if (auto* text = dynamic_cast<const eng::Text*>(g))
            DrawText(*text, view, corners, alpha);
    }
    if (begun_) batch_.End();
}

void UiRenderer::UseView(const CanvasView& view, const Viewport& viewport) {
    // Begin flushes the batch, so it is called just when the camera changes. Draw clears begun_
    // first, so each pass sets its matrix anew for the current viewport and camera position.
    if (begun_ && view.camera == current_.camera) return;
    current_ = view;
    begun_ = true;
    if (view.overlay()) {
        batch_.Begin(PixelProjection(static_cast<float>(viewport.width), static_cast<float>(viewport.height)),
                     false);
        return;
    }
    // Canvases seen through the scene's camera stand in its world: nearer 3D objects cover them.
    // Through another camera (the panels' own) the scene's depth means nothing to them.
    const bool sceneCamera = view.camera == eng::Camera::main();
    batch_.Begin(view.camera->projectionMatrix() * view.camera->worldToCameraMatrix(), sceneCamera);
}

Clip UiRenderer::ClipFor(const eng::Graphic* graphic, const CanvasView& view,
                         const Viewport& viewport) const {
    std::optional<ScreenRect> r = MaskClip(graphic, view);
    if (!r) return {};
    // Rounded outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to 21, 11
    // pixels wide. The viewport's corner is added because the scissor counts from the corner of
    // the drawable. Masks that do not meet end up with a width or height of 0, which makes Flush
    // drop the triangles.
    int x0 = static_cast<int>(std::floor(r->x0)), y0 = static_cast<int>(std::floor(r->y0));
    int x1 = static_cast<int>(std::ceil(r->x1)), y1 = static_cast<int>(std::ceil(r->y1));
    return {true, viewport.x + x0, viewport.y + y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void UiRenderer::DrawImage(const eng::Image& image, const std::array<Vector3, 4>& c, float alpha) {
    eng::Color color = image.color();
    color.a *= alpha;
    if (color.a <= 0.001f) return;
    const Sprite* sprite = sprites_.Find(image.sprite());
    batch_.SetTexture(sprite ? sprite->texture : 0);

    // Handled first, so a filled image ignores borders and preserveAspect. The same fractions
    // serve as position and texture point, so a partial fill uncovers the picture instead of
    // squeezing it. The texture's v is flipped because row 0 is the picture's top.
    if (image.type() == eng::Image::Type::Filled) {
        auto tris = FillTriangles(KindOf(image.fillMethod()), image.fillOrigin(), image.fillAmount(),
                                  image.fillClockwise());
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            BatchVertex v[3];
            for (int k = 0; k < 3; ++k) {
                Vector2 p = tris[i + static_cast<size_t>(k)];
                v[k] = {At(c, p.x, p.y), p.x, 1.0f - p.y, color};
            }
            batch_.Triangle(v[0], v[1], v[2]);
        }
        return;
    }

    eng::Rect rect = image.rectTransform()->rect();
    if (sprite && sprite->sliced() && rect.width > 0 && rect.height > 0) {
        // Nine pieces: the corners keep their size (one canvas unit a texel), the edges and the
        // middle stretch. Borders wider than the rectangle shrink together.
        float bl = sprite->border[0], bb = sprite->border[1], br = sprite->border[2], bt = sprite->border[3];
        // Borders of 30 and 30 on a rectangle 40 wide give a scale of 40 / 60, so each side takes
        // 20 units and the middle has no width. The 1e-3 avoids dividing by zero when both borders
        // are 0, and the scale is then 1.
        float sx = std::min(1.0f, rect.width / std::max(bl + br, 1e-3f));
        float sy = std::min(1.0f, rect.height / std::max(bb + bt, 1e-3f));
        float xs[4] = {0, bl * sx / rect.width, 1 - br * sx / rect.width, 1};
        float ys[4] = {0, bb * sy / rect.height, 1 - bt * sy / rect.height, 1};
        float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
        // Texture points use the unshrunk borders, so a shrunk corner still shows its whole piece
        // of the picture.
        float us[4] = {0, bl / w, 1 - br / w, 1};
        float vs[4] = {0, bb / h, 1 - bt / h, 1};  // up from the bottom of the picture
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QuadAt(batch_, c, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], 1 - vs[j]},
                       {us[i + 1], 1 - vs[j + 1]}, color);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && !sprite->placeholder && image.preserveAspect() && rect.width > 0 && rect.height > 0) {
        float rectAspect = rect.width / rect.height;
        float spriteAspect =
            static_cast<float>(sprite->width) / static_cast<float>(std::max(sprite->height, 1));
        if (spriteAspect > rectAspect) {
            float f = rectAspect / spriteAspect;
            v0 = 0.5f - f * 0.5f, v1 = 0.5f + f * 0.5f;
        } else {
            float f = spriteAspect / rectAspect;
            u0 = 0.5f - f * 0.5f, u1 = 0.5f + f * 0.5f;
        }
    }
    QuadAt(batch_, c, u0, v0, u1, v1, {0, 1}, {1, 0}, color);
}

void UiRenderer::DrawText(const eng::Text& text, const CanvasView& view, const std::array<Vector3, 4>& c,
                          float alpha) {
    if (text.displayedText().empty()) return;
    const LaidText laid = LayOutText(text, view, c, &texts_.fonts());
    const TextRequest& request = laid.request;
    // A size that rounds to 0 pixels has nothing to render.
    if (request.pixelSize < 1) return;
    const float ppu = laid.pixelsPerUnit;
    const eng::Rect rect = text.rectTransform()->rect();
    const eng::Color base = text.color();
    const TextTexture* tex = texts_.Get(request);
    if (!tex) return;

    // The rendered picture is taken to have a margin of the outline plus one pixel around its
    // letters. Pushing it out by that much puts the letters, not the margin, on the rectangle's
    // edge.
    const float pad = static_cast<float>(std::max(request.outline, 0) + 1);
    // Pixels become fractions of the rectangle: 300 pixels at 1.5 per unit is 200 units, or 0.5 of
    // a rectangle 400 wide. Text larger than its rectangle gives more than 1 and runs over the
    // edge.
    const float fw = static_cast<float>(tex->width) / ppu / std::max(rect.width, 1e-3f);
    const float fh = static_cast<float>(tex->height) / ppu / std::max(rect.height, 1e-3f);
    const float padU = pad / ppu / std::max(rect.width, 1e-3f),
                padV = pad / ppu / std::max(rect.height, 1e-3f);
    float u0 = request.align == HAlign::Left    ? -padU
               : request.align == HAlign::Right ? 1 + padU - fw
                                                : 0.5f - fw / 2;
    int vertical = VerticalOf(text.alignment());
    // v0 is the picture's bottom edge, so top-aligned text starts one picture height below the
    // top.
    float v0 = vertical == 0 ? 1 + padV - fh : vertical == 2 ? -padV : 0.5f - fh / 2;
    Vector3 q[4] = {At(c, u0, v0), At(c, u0, v0 + fh), At(c, u0 + fw, v0 + fh), At(c, u0 + fw, v0)};
    // Upright overlay text sits on whole pixels, so its letters stay sharp.
    if (view.overlay() && std::fabs(q[0].y - q[3].y) < 1e-3f && std::fabs(q[0].x - q[1].x) < 1e-3f) {
        // One shift for all four corners moves the text without resizing it; a left edge at 10.4
        // goes to 10.
        Vector3 shift{std::round(q[0].x) - q[0].x, std::round(q[0].y) - q[0].y, 0};
        for (Vector3& p : q)
            p += shift;
    }
    batch_.SetTexture(tex->texture);
    // The letters already hold their colours, so the tint is white and carries just the fade.
    batch_.Quad(q, {0, 1}, {1, 0}, eng::Color{1, 1, 1, base.a * alpha});
}

}  // namespace desktop
