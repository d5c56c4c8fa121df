#ifdef CARLOT_DESKTOP
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "app/desktop/UiGeometry.h"
#include "app/desktop/UiRenderer.h"
#include "core/LanguageMgr.h"
#include "core/LanguageSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "road/ParkingCarCoinTip.h"

namespace {
using desktop::ScreenRect;

// Overlaps thinner than this (screen pixels) are the letters' own margins, not a fault.
constexpr float kOverlapSlack = 2.0f;
// What covers the lower of two overlapping things this much hides it: they are not seen together.
constexpr float kCoverAlpha = 0.5f;

struct Box {
    const eng::Graphic* graphic = nullptr;
    std::string path;
    ScreenRect rect;  // what is drawn, cut to the screen and the masks
    size_t order = 0;
};

struct Label {
    Box box;
    ScreenRect ink;  // where the letters are
};

std::string Show(const ScreenRect& r) {
    const float h = static_cast<float>(eng::Screen::height());
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%d, %d, %d, %d]", static_cast<int>(std::lround(r.x0)),
                  static_cast<int>(std::lround(h - r.y1)), static_cast<int>(std::lround(r.x1)),
                  static_cast<int>(std::lround(h - r.y0)));
    return buf;
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner, float slack = 0) {
    return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
           inner.y1 <= outer.y1 + slack;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b, ScreenRect& where) {
    where = a.Intersect(b);
    return where.width() > kOverlapSlack && where.height() > kOverlapSlack;
}

bool Under(const eng::GameObject* child, const eng::GameObject* parent) {
    return child == parent || child->transform()->IsChildOf(parent->transform());
}

// The pictures the window makes itself (car icons drawn from the car models at start-up, videos
// and downloads as they come) are no files; every other picture is.
bool PictureExists(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.starts_with("Runtime/") || eng::Resources::IsMadePicture(path)) return true;
    const std::string icons = "UISprites/CarIcons/";
    if (path.starts_with(icons)) {
        const std::string name = path.substr(path.rfind('/') + 1);
        const size_t cut = name.find('_');
        if (cut == std::string::npos) return false;
        const std::string model = name.substr(cut + 1);
        return eng::Resources::Find("DragCars/" + model).has_value() ||
               eng::Resources::Find("MonsterDragCars/" + model).has_value();
    }
    return eng::Resources::Find(path, {".png", ".jpg"}).has_value();
}

// The language table's row each label shows: the one its LanguageSetting fills it from, else the
// row whose text in the chosen language is the label's text (labels the code fills by English text).
class Rows {
public:
    Rows() {
        const auto& units = LanguageMgr::Instance().LanguageConfig.Units;
        for (const LanguageUnit& u : units)
            byShown_.emplace(u.GetLanguageStr(), &u);
        for (eng::GameObject* go : eng::Player::Get().AllObjects())
            for (LanguageSetting* s : go->GetComponents<LanguageSetting>()) {
                const eng::Text* label =
                    s->LanguageText ? s->LanguageText.get() : go->GetComponent<eng::Text>();
                if (!label) continue;
                for (const LanguageUnit& u : units)
                    if (s->LanguageID != -1 ? u.hasID && u.ID == s->LanguageID
                                            : !s->EnglishStr.empty() && u.English == s->EnglishStr) {
                        bySetting_[label] = &u;
                        break;
                    }
            }
    }
    const LanguageUnit* Of(const eng::Text& text) const {
        if (auto it = bySetting_.find(&text); it != bySetting_.end()) return it->second;
        if (auto it = byShown_.find(text.displayedText()); it != byShown_.end()) return it->second;
        return nullptr;
    }

private:
    std::unordered_map<const eng::Text*, const LanguageUnit*> bySetting_;
    std::unordered_map<std::string, const LanguageUnit*> byShown_;
};

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}
}  // namespace

desktop::TextSize LayoutCheck::Measure(const desktop::TextRequest& r) {
    std::string text;
    for (const desktop::StyledRun& run : r.runs)
        text += run.text;
    auto key = std::make_tuple(r.font + '\x1f' + text, r.pixelSize, r.wrapWidth, r.outline);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    return measured_[key] = fonts_.Measure(r);
}

std::vector<std::string> LayoutCheck::Check(const std::string& screen) {
    std::vector<std::string> faults;
    // A fault is told at the first screen that shows it; the screens after it that still show the
    // same objects (a pop-up over the home screen) do not repeat it.
    auto fault = [&](const std::string& key, const std::string& line) {
        if (reported_.insert(key).second) faults.push_back(screen + ": " + line);
    };
    eng::Canvas::ForceUpdateCanvases();
    const ScreenRect whole{0, 0, static_cast<float>(eng::Screen::width()),
                           static_cast<float>(eng::Screen::height())};
    const Rows rows;

    std::vector<Box> covers;  // images, in draw order
    std::vector<Box> buttons;
    std::vector<Label> labels;
    const std::vector<eng::Canvas::DrawItem> order = eng::Canvas::DrawOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const eng::Graphic* g = order[i].graphic;
        const eng::RectTransform* rt = g->rectTransform();
        if (!rt || !g->isActiveAndEnabled() || desktop::IsHiddenMaskGraphic(g)) continue;
        const desktop::CanvasView view = desktop::ViewOf(g);
        if (!view.seen) continue;
        const float alpha = desktop::DrawnAlpha(g);
        if (alpha <= 0.01f) continue;
        const std::array<eng::Vector3, 4> corners = rt->worldCorners();
        const ScreenRect full = desktop::Bounds(view, corners);
        ScreenRect r = full.Intersect(whole);
        const std::optional<ScreenRect> clip = desktop::MaskClip(g, view);
        if (clip) r = r.Intersect(*clip);
        if (r.empty()) continue;
        Box box{g, g->transform()->Path(), r, i};

        if (auto* image = dynamic_cast<const eng::Image*>(g)) {
            if (!image->sprite().empty() && !PictureExists(image->sprite()))
                fault("sprite " + box.path + image->sprite(), "image '" + box.path + "' " + Show(r) +
                                                                  " names the picture \"" + image->sprite() +
                                                                  "\", which does not exist");
            if (alpha >= kCoverAlpha) covers.push_back(box);
            const eng::Button* button = g->gameObject()->GetComponent<eng::Button>();
            if (button && button->enabled()) buttons.push_back(box);
            continue;
        }
        auto* text = dynamic_cast<const eng::Text*>(g);
        if (!text || text->displayedText().empty()) continue;
        const desktop::LaidText laid = desktop::LayOutText(*text, view, corners, &fonts_);
        if (laid.request.pixelSize < 1) continue;

        // Does it fit, in the language shown and in every other one of its row?
        const desktop::TextSize shown = Measure(laid.request);
        auto describe = [&](const desktop::TextSize& s, const desktop::TextRequest& r) {
            const int pad = 2 * (std::max(r.outline, 0) + 1);
            char buf[128];
            std::snprintf(buf, sizeof buf, " needs %dx%d px (%d line%s of %d px letters); its box is %dx%d",
                          s.width - pad, s.height - pad, s.lines, s.lines == 1 ? "" : "s", r.pixelSize,
                          static_cast<int>(std::lround(laid.boxWidth)),
                          static_cast<int>(std::lround(laid.boxHeight)));
            return std::string(buf);
        };
        // Every letter needs a face that draws it (else it shows as a box), in every language.
        auto undrawable = [&](const std::string& words, const char* language) {
            uint32_t missing = 0;
            if (fonts_.CanDraw(words, &missing)) return false;
            char cp[16];
            std::snprintf(cp, sizeof cp, "U+%04X", missing);
            fault("font " + box.path + language,
                  "text '" + box.path + "' " + Show(full) + " has a letter no font draws (" + cp + ")" +
                      (*language ? std::string(" in ") + language : "") + ": " + Quoted(words));
            return true;
        };
        undrawable(text->displayedText(), "");
        if (const LanguageUnit* row = rows.Of(*text))
            for (const LanguageUnit::Column& column : LanguageUnit::kColumns)
                if (undrawable(row->*column.text, column.name)) break;
        if (!desktop::FontSystem::Fits(shown, laid.request, laid.boxWidth, laid.boxHeight))
            fault("cut " + box.path + Show(full), "text '" + box.path + "' " + Show(full) +
                                                      " is cut: " + Quoted(text->displayedText()) +
                                                      describe(shown, laid.request));
        else if (const LanguageUnit* row = rows.Of(*text)) {
            for (const LanguageUnit::Column& column : LanguageUnit::kColumns) {
                const std::string& words = row->*column.text;
                if (words.empty()) continue;
                std::vector<desktop::StyledRun> runs;
                for (const eng::TextRun& run : eng::Text::ParseRichText(words, text->color()))
                    runs.push_back({run.text, run.color});
                const desktop::TextRequest request = desktop::WithWords(laid, std::move(runs), fonts_);
                const desktop::TextSize s = Measure(request);
                if (desktop::FontSystem::Fits(s, request, laid.boxWidth, laid.boxHeight)) continue;
                fault("cut " + box.path + Show(full), "text '" + box.path + "' " + Show(full) +
                                                          " is cut in " + column.name + ": " + Quoted(words) +
                                                          describe(s, request));
                break;
            }
        }

        // Where its letters are: the text's block placed in its box as the renderer places it,
        // less the empty top of the line and the outline.
        const int pad = 2 * (std::max(laid.request.outline, 0) + 1);
        const float w = static_cast<float>(shown.width - pad), h = static_cast<float>(shown.height - pad);
        const float cx = (full.x0 + full.x1) / 2, cy = (full.y0 + full.y1) / 2;
        ScreenRect ink;
        switch (laid.request.align) {
            case desktop::HAlign::Left:
                ink.x0 = full.x0, ink.x1 = full.x0 + w;
                break;
            case desktop::HAlign::Right:
                ink.x0 = full.x1 - w, ink.x1 = full.x1;
                break;
            case desktop::HAlign::Center:
                ink.x0 = cx - w / 2, ink.x1 = cx + w / 2;
                break;
        }
        const int vertical = desktop::VerticalOf(text->alignment());
        ink.y1 = vertical == 0 ? full.y1 : vertical == 2 ? full.y0 + h : cy + h / 2;
        ink.y0 = ink.y1 - h;
        const float margin = 0.1f * static_cast<float>(laid.request.pixelSize);
        ink.y0 += margin, ink.y1 -= margin;
        ink = ink.Intersect(whole);
        if (clip) ink = ink.Intersect(*clip);
        // The "+coins" labels over paying cars belong to the park under the panels, like the cars'
        // badges: buttons stand over them by design.
        if (!ink.empty() && !g->gameObject()->GetComponentInParent<PCarCoinTip>())
            labels.push_back({box, ink});
    }

    // Two things overlap on screen only when nothing drawn between them hides the lower one there.
    auto separated = [&](size_t lower, size_t upper, const ScreenRect& where) {
        if (lower > upper) std::swap(lower, upper);
        for (const Box& c : covers)
            if (c.order > lower && c.order < upper && Contains(c.rect, where, 0.5f)) return true;
        return false;
    };
    ScreenRect where;
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b) {
            const Label &x = labels[a], &y = labels[b];
            if (!Overlap(x.ink, y.ink, where) || separated(x.box.order, y.box.order, where)) continue;
            fault(x.box.path + Show(x.ink) + " over " + y.box.path + Show(y.ink),
                  "text '" + x.box.path + "' " + Show(x.ink) + " overlaps text '" + y.box.path + "' " +
                      Show(y.ink));
        }
    for (const Label& l : labels)
        for (const Box& b : buttons) {
            const eng::GameObject* button = b.graphic->gameObject();
            if (Under(l.box.graphic->gameObject(), button)) continue;
            if (!Overlap(l.ink, b.rect, where) || separated(l.box.order, b.order, where)) continue;
            // A label drawn over a button and wholly inside it reads as that button's label.
            if (l.box.order > b.order && Contains(b.rect, l.ink, kOverlapSlack)) continue;
            fault(l.box.path + Show(l.ink) + " over " + b.path + Show(b.rect),
                  "text '" + l.box.path + "' " + Show(l.ink) +
                      (l.box.order < b.order ? " is hidden under button '" : " overlaps button '") + b.path +
                      "' " + Show(b.rect));
        }
    return faults;
}
#endif
