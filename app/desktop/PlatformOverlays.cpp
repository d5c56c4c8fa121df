/*
 * Turns the state of the local ad, purchase and review services into pictures made of named
 * rectangles, draws them, and passes clicks and the back key to those services as answers. The
 * pictures are rebuilt from the services for each draw and each event, so an answered dialog
 * disappears once its service stops reporting it. Rectangles are in game screen pixels with the
 * origin bottom left, which lets drawing and hit testing share them. Handle keeps the pending
 * press and a taken back key between events. The picture and part names link the building
 * functions to Press and Back, so a name must change in both places.
 */
#include "app/desktop/PlatformOverlays.h"

#include <cmath>
#include <memory>

#include "app/desktop/SpriteBatch.h"
#include "app/desktop/TextCache.h"
#include "engine/core/Log.h"
#include "platform/LocalAdMediationService.h"
#include "platform/LocalPurchaseService.h"
#include "platform/LocalReviewService.h"

namespace desktop {
namespace {

using eng::Color;

const Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
// The alpha of 0.6 leaves the game visible behind a dialog, while the ad's backdrop is opaque and
// hides it.
const Color kShade{0, 0, 0, 0.6f};
const Color kPanel{0.96f, 0.96f, 0.96f, 1};
const Color kDarkText{0.12f, 0.12f, 0.14f, 1};
const Color kGrey{0.72f, 0.72f, 0.75f, 1};
const Color kGreen{0.2f, 0.7f, 0.3f, 1};
const Color kAdBlue{0.3f, 0.5f, 0.8f, 1};
const Color kStar{0.98f, 0.78f, 0.1f, 1};

// The cast gives null when the current service is of another kind, so callers test the result.
// Looking it up at each use, instead of keeping the pointer, follows a service that is replaced
// later.
std::shared_ptr<LocalAdMediationService> LocalAds() {
    return std::dynamic_pointer_cast<LocalAdMediationService>(AdMediationService::Current());
}
std::shared_ptr<LocalPurchaseService> LocalStore() {
    return std::dynamic_pointer_cast<LocalPurchaseService>(PurchaseService::Current());
}
std::shared_ptr<LocalReviewService> LocalReview() {
    return std::dynamic_pointer_cast<LocalReviewService>(ReviewService::Current());
}

OverlayPart Fill(std::string name, ScreenRect rect, Color color) {
    OverlayPart p;
    p.name = std::move(name);
    p.rect = rect;
    p.color = color;
    return p;
}
// Sets no fill colour; a caller that wants a background assigns color afterwards, as Button and
// the ad countdown do.
OverlayPart Label(std::string name, ScreenRect rect, std::string text, float size, Color color) {
    OverlayPart p;
    p.name = std::move(name);
    p.rect = rect;
    p.text = std::move(text);
    p.textSize = size;
    p.textColor = color;
    return p;
}
// The button flag is what makes a part clickable: Handle's hit test skips parts without it, so a
// plain Fill or Label never answers a click.
OverlayPart Button(std::string name, ScreenRect rect, Color color, std::string text, float size,
                   Color textColor) {
    OverlayPart p = Label(std::move(name), rect, std::move(text), size, textColor);
    p.color = color;
    p.button = true;
    return p;
}

std::string FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded ad";
        case AdFormat::AppOpen:
            return "App-open ad";
        default:
            return "Interstitial ad";
    }
}

Color FormatColor(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return {0.2f, 0.7f, 0.35f, 1};
        case AdFormat::AppOpen:
            return {0.25f, 0.45f, 0.85f, 1};
        default:
            return {0.93f, 0.55f, 0.15f, 1};
    }
}

// The picture is not modal, so Handle never chooses it as the top one and clicks on a banner go on
// to the game. It is added only when at least one view is up.
void AddViewPictures(std::vector<OverlayPicture>& out, const LocalAdMediationService& ads, float w, float h) {
    OverlayPicture views{"AdViews", false, {}};
    for (const auto& view : ads.ShownViews()) {
        const bool top = view.position == AdViewPosition::TopCenter;
        if (view.format == AdFormat::Banner) {
            // A phone banner is 50 of a screen's 360 points high and 320 wide.
            float bh = w * 50 / 360, bw = w * 320 / 360;
            // y grows upwards, so a top banner ends at h. With w = 1080 the strip is 150 high and
            // the ad inside it is 960 wide, from x = 60 to 1020.
            ScreenRect strip = top ? ScreenRect{0, h - bh, w, h} : ScreenRect{0, 0, w, bh};
            views.parts.push_back(Fill("Banner", strip, view.background));
            ScreenRect ad{(w - bw) / 2, strip.y0, (w + bw) / 2, strip.y1};
            views.parts.push_back(Button("BannerAd", ad, kAdBlue, "Banner ad", bh * 0.4f, Color::white()));
        } else {
            // With w = 1080 the box is 900 x 750 and runs from x = 90 to 990.
            float mw = w * 300 / 360, mh = w * 250 / 360;
            ScreenRect box = top ? ScreenRect{(w - mw) / 2, h - mh, (w + mw) / 2, h}
                                 : ScreenRect{(w - mw) / 2, 0, (w + mw) / 2, mh};
            views.parts.push_back(Button("Mrec", box, kAdBlue, "MREC ad", mw * 0.08f, Color::white()));
        }
    }
    if (!views.parts.empty()) out.push_back(std::move(views));
}

// Adds a modal picture that covers the whole game screen, or nothing when no ad is shown. Parts
// are listed from back to front, because drawing follows this order and hit testing goes through
// it backwards.
void AddShownAd(std::vector<OverlayPicture>& out, const LocalAdMediationService& ads, float w, float h) {
    auto shown = ads.Shown();
    if (!shown) return;
    OverlayPicture ad{"Ad", true, {}};
    ad.parts.push_back(Fill("Backdrop", {0, 0, w, h}, kBackdrop));
    ad.parts.push_back(Button("Card", {0.1f * w, 0.3f * h, 0.9f * w, 0.7f * h}, FormatColor(shown->format),
                              FormatTitle(shown->format), 0.07f * w, Color::white()));
    ad.parts.push_back(
        Label("Unit", {0.1f * w, 0.24f * h, 0.9f * w, 0.29f * h}, shown->adUnitId, 0.035f * w, kGrey));
    if (shown->format == AdFormat::Rewarded) {
        // Rounding up keeps the text from reaching 0 early: 2.3 seconds left reads as 3, and 0.1
        // as 1.
        std::string status =
            shown->countdownLeft > 0
                ? "Reward in " + std::to_string(static_cast<int>(std::ceil(shown->countdownLeft))) + " s"
                : "Reward granted";
        ad.parts.push_back(
            Label("Status", {0.1f * w, 0.72f * h, 0.9f * w, 0.78f * h}, status, 0.05f * w, Color::white()));
    }
    const float s = 0.12f * w, m = 0.04f * w;
    ScreenRect corner{w - m - s, h - m - s, w - m, h - m};
    // The countdown and the close button take the same corner in turn. While time is left the
    // corner holds a label and not a button, so a click there closes nothing.
    if (shown->countdownLeft > 0) {
        int seconds = static_cast<int>(std::ceil(shown->countdownLeft));
        ad.parts.push_back(Label("Countdown", corner, std::to_string(seconds), 0.6f * s, Color::white()));
        ad.parts.back().color = {0.3f, 0.3f, 0.35f, 1};
    } else {
        ad.parts.push_back(Button("Close", corner, {0.92f, 0.92f, 0.92f, 1}, "X", 0.6f * s, kDarkText));
    }
    out.push_back(std::move(ad));
}

void AddStore(std::vector<OverlayPicture>& out, const LocalPurchaseService& store, float w, float h) {
    auto product = store.AwaitingAnswer();
    if (!product) return;
    OverlayPicture dialog{"Store", true, {}};
    dialog.parts.push_back(Fill("Shade", {0, 0, w, h}, kShade));
    dialog.parts.push_back(Fill("Panel", {0.1f * w, 0.38f * h, 0.9f * w, 0.62f * h}, kPanel));
    // A product without a title is shown by its id, so the dialog still says what is being bought.
    std::string title = product->title.empty() ? product->id : product->title;
    dialog.parts.push_back(
        Label("Title", {0.1f * w, 0.555f * h, 0.9f * w, 0.605f * h}, title, 0.05f * w, kDarkText));
    // The store's ready-made price text is preferred; without it the plain number is followed by
    // the currency code.
    std::string price = product->localizedPriceString.empty()
                            ? std::to_string(product->localizedPrice) + " " + product->isoCurrencyCode
                            : product->localizedPriceString;
    dialog.parts.push_back(
        Label("Price", {0.1f * w, 0.49f * h, 0.9f * w, 0.545f * h}, price, 0.065f * w, kDarkText));
    // Press matches the names Cancel and Buy exactly; the visible captions are separate arguments
    // and can change freely.
    dialog.parts.push_back(Button("Cancel", {0.14f * w, 0.40f * h, 0.47f * w, 0.46f * h}, kGrey, "Cancel",
                                  0.05f * w, kDarkText));
    dialog.parts.push_back(Button("Buy", {0.53f * w, 0.40f * h, 0.86f * w, 0.46f * h}, kGreen, "Buy",
                                  0.05f * w, Color::white()));
    out.push_back(std::move(dialog));
}

void AddReview(std::vector<OverlayPicture>& out, const LocalReviewService& review, float w, float h) {
    if (!review.PromptShown()) return;
    OverlayPicture dialog{"Review", true, {}};
    dialog.parts.push_back(Fill("Shade", {0, 0, w, h}, kShade));
    dialog.parts.push_back(Fill("Panel", {0.1f * w, 0.38f * h, 0.9f * w, 0.62f * h}, kPanel));
    dialog.parts.push_back(Label("Question", {0.1f * w, 0.55f * h, 0.9f * w, 0.6f * h}, "Enjoying Carlot?",
                                 0.055f * w, kDarkText));
    dialog.parts.push_back(
        Label("Ask", {0.1f * w, 0.5f * h, 0.9f * w, 0.545f * h}, "Rate this game", 0.045f * w, kDarkText));
    // Centres five stars and four gaps. With w = 1000 a star is 110 and a gap 30, together 670, so
    // the row runs from x = 165 to 835.
    const float s = 0.11f * w, gap = 0.03f * w, x0 = (w - (5 * s + 4 * gap)) / 2, y0 = 0.42f * h;
    for (int i = 0; i < 5; ++i) {
        float x = x0 + static_cast<float>(i) * (s + gap);
        // The names run from Star1 to Star5, and Press reads the rating from the digit at the end.
        dialog.parts.push_back(Button("Star" + std::to_string(i + 1), {x, y0, x + s, y0 + s}, kStar,
                                      "\xE2\x98\x85", 0.75f * s, Color::white()));
    }
    // Measured from the panel's top right corner at 0.9 w and 0.62 h, so these figures must follow
    // any change to the panel's rectangle.
    const float c = 0.09f * w, m = 0.015f * w;
    dialog.parts.push_back(Button("Close", {0.9f * w - m - c, 0.62f * h - m - c, 0.9f * w - m, 0.62f * h - m},
                                  kGrey, "X", 0.6f * c, kDarkText));
    out.push_back(std::move(dialog));
}

void DrawParts(const std::vector<OverlayPicture>& pictures, SpriteBatch& batch, TextCache& texts,
               const Viewport& viewport) {
    // With nothing to show, the viewport and the batch are left untouched.
    if (pictures.empty()) return;
    // Limits drawing to the game's part of the window, so that a part at 0, 0 starts at the game's
    // corner and not in the letterbox bars.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    batch.Begin(PixelProjection(static_cast<float>(viewport.width), static_cast<float>(viewport.height)),
                false);
    batch.SetClip(Clip{});
    for (const OverlayPicture& picture : pictures) {
        for (const OverlayPart& part : picture.parts) {
            const ScreenRect& r = part.rect;
            if (part.color.a > 0) {
                eng::Vector3 q[4] = {{r.x0, r.y0, 0}, {r.x0, r.y1, 0}, {r.x1, r.y1, 0}, {r.x1, r.y0, 0}};
                batch.SetTexture(0);
                batch.Quad(q, {0, 0}, {1, 1}, part.color);
            }
            if (part.text.empty()) continue;
            TextRequest request;
            request.runs.push_back({part.text, part.textColor});
            // A very small window could round the size down to 0, so at least one pixel is asked
            // for.
            request.pixelSize = std::max(1, static_cast<int>(std::lround(part.textSize)));
            request.align = HAlign::Center;
            const TextTexture* tex = texts.Get(request);
            // Without a texture the text is skipped, but the part's background is already drawn.
            if (!tex) continue;
            // Centred on whole pixels, so the letters stay sharp.
            float x = std::round((r.x0 + r.x1 - static_cast<float>(tex->width)) / 2);
            float y = std::round((r.y0 + r.y1 - static_cast<float>(tex->height)) / 2);
            float x1 = x + static_cast<float>(tex->width), y1 = y + static_cast<float>(tex->height);
            eng::Vector3 q[4] = {{x, y, 0}, {x, y1, 0}, {x1, y1, 0}, {x1, y, 0}};
            batch.SetTexture(tex->texture);
            // The v coordinate runs from 1 to 0, opposite to the fill above. The tint is white
            // because the text colour was already given in the request's run.
            batch.Quad(q, {0, 1}, {1, 0}, Color::white());
        }
    }
    batch.End();
}

// A drawer for the pictures one service has up.
template <class Picture>
Overlays::Drawer DrawerOf(Picture picture) {
    // The callable is captured by value, since the drawer is stored in the overlay list and
    // outlives this function's argument.
    return [picture](SpriteBatch& batch, TextCache& texts, const Viewport& viewport) {
        std::vector<OverlayPicture> pictures;
        picture(pictures, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
        DrawParts(pictures, batch, texts, viewport);
    };
}

// The right and top edges are left out, so two parts that share an edge never both contain a point
// on it.
bool Contains(const ScreenRect& r, eng::Vector2 p) {
    return p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1;
}

}  // namespace

// Only services already in place are switched to interactive here, so they have to be set up
// before this call. The drawers look their service up again on each run. They are added in the
// order that Pictures uses, so what is drawn last is also what Handle treats as the top overlay.
void PlatformOverlays::Install(Overlays& overlays) {
    if (auto ads = LocalAds()) ads->SetInteractive(true);
    if (auto store = LocalStore()) store->SetInteractive(true);
    if (auto review = LocalReview()) review->SetInteractive(true);
    overlays.Add("ads", DrawerOf([](std::vector<OverlayPicture>& out, float w, float h) {
                     if (auto ads = LocalAds()) {
                         AddViewPictures(out, *ads, w, h);
                         AddShownAd(out, *ads, w, h);
                     }
                 }));
    overlays.Add("store", DrawerOf([](std::vector<OverlayPicture>& out, float w, float h) {
                     if (auto store = LocalStore()) AddStore(out, *store, w, h);
                 }));
    overlays.Add("review", DrawerOf([](std::vector<OverlayPicture>& out, float w, float h) {
                     if (auto review = LocalReview()) AddReview(out, *review, w, h);
                 }));
}

// Lists ads first, then the store, then the review prompt. This order is the stacking order and
// must match the one in Install.
std::vector<OverlayPicture> PlatformOverlays::Pictures(float w, float h) {
    std::vector<OverlayPicture> out;
    if (auto ads = LocalAds()) {
        AddViewPictures(out, *ads, w, h);
        AddShownAd(out, *ads, w, h);
    }
    if (auto store = LocalStore()) AddStore(out, *store, w, h);
    if (auto review = LocalReview()) AddReview(out, *review, w, h);
    return out;
}

// Returns true when an overlay has taken the event, so that the caller can keep it from the game.
bool PlatformOverlays::Handle(const SDL_Event& e, const InputBridge& bridge) {
    const Viewport& vp = bridge.viewport();
    auto pictures = Pictures(static_cast<float>(vp.width), static_cast<float>(vp.height));
    const OverlayPicture* top = nullptr;
    // The last modal picture wins: with an ad and a purchase dialog both up, the dialog gets the
    // input. The pointer refers into the local list and must not be kept after this call.
    for (const OverlayPicture& p : pictures)
        if (p.modal) top = &p;
    // Goes from the front part to the back one, so the close button wins over anything beneath it.
    // An empty name means that no button was hit. It reads top without a test, so callers check
    // that first.
    auto partAt = [&](int x, int y) -> std::string {
        eng::Vector2 p = bridge.ToScreen(x, y);
        for (auto it = top->parts.rbegin(); it != top->parts.rend(); ++it)
            if (it->button && Contains(it->rect, p)) return it->name;
        return "";
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || !top) return false;
            // The press is taken even when it misses every button; otherwise a click on the shade
            // would reach the game behind the dialog.
            pressed_ = true;
            pressedPart_ = partAt(e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            // Moves are held back only during a press that began on an overlay; a drag that began
            // in the game still reaches it.
            return pressed_;
        case SDL_MOUSEBUTTONUP: {
            // Decided by the earlier press and not by what is up now, so if the overlay has gone
            // meanwhile, the game still gets no release without its press.
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_) return false;
            pressed_ = false;
            // A click is a press and a release on the same button of the overlay still up.
            if (top && !pressedPart_.empty() && partAt(e.button.x, e.button.y) == pressedPart_)
                Press(*top, pressedPart_);
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
            if (!top) return false;
            // Remembered because Back may close the overlay before the key comes up; the release
            // is then still taken, and the game does not see half a key stroke.
            escapeTaken_ = true;
            // Key repeats are swallowed without an answer, so holding the key does not also
            // dismiss an overlay lying beneath.
            if (!e.key.repeat) Back(*top);
            return true;
        case SDL_KEYUP:
            if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
            if (!escapeTaken_) return false;
            escapeTaken_ = false;
            return true;
        default:
            return false;
    }
}

// The picture is the caller's own copy, so it stays valid while the service closes what it showed.
// The service is looked up again and may be null by now.
void PlatformOverlays::Press(const OverlayPicture& picture, const std::string& part) {
    if (picture.name == "Ad") {
        auto ads = LocalAds();
        if (!ads) return;
        if (part == "Close") ads->CloseShownAd();
        // Shown is tested again before its unit id is read, as the ad may have ended since the
        // picture was built.
        if (part == "Card" && ads->Shown()) ads->Click(ads->Shown()->adUnitId);
    } else if (picture.name == "Store") {
        auto store = LocalStore();
        if (!store) return;
        if (part == "Buy") store->AnswerPurchase(LocalPurchaseService::Answer::Buy);
        if (part == "Cancel") store->AnswerPurchase(LocalPurchaseService::Answer::Cancel);
    } else if (picture.name == "Review") {
        auto review = LocalReview();
        if (!review) return;
        if (part == "Close") review->AnswerPrompt(0);
        // Skips the four letters of the prefix, so Star3 answers 3. The ratings are 1 to 5, which
        // leaves 0 for closing without one.
        if (part.starts_with("Star")) review->AnswerPrompt(std::stoi(part.substr(4)));
    }
}

// Gives the refusing answer for each overlay, the same one that its Close or Cancel button sends.
void PlatformOverlays::Back(const OverlayPicture& picture) {
    if (picture.name == "Ad") {
        if (auto ads = LocalAds()) ads->CloseShownAd();
    } else if (picture.name == "Store") {
        if (auto store = LocalStore()) store->AnswerPurchase(LocalPurchaseService::Answer::Cancel);
    } else if (picture.name == "Review") {
        if (auto review = LocalReview()) review->AnswerPrompt(0);
    }
}

// Lists the parts by path, such as Overlay/Store/Buy, from back to front. A part with a visible
// fill reports that colour; one with text alone reports its text colour.
std::vector<ScreenItem> PlatformOverlays::Describe(int width, int height) const {
    std::vector<ScreenItem> items;
    for (const OverlayPicture& picture : Pictures(static_cast<float>(width), static_cast<float>(height)))
        for (const OverlayPart& part : picture.parts)
            items.push_back({"Overlay/" + picture.name + "/" + part.name,
                             part.color.a > 0 ? "Overlay" : "OverlayText", part.rect,
                             part.color.a > 0 ? part.color : part.textColor, ""});
    return items;
}

// Returns false for a name it does not know. True means that the demo was requested, not that an
// overlay is already up.
bool StartOverlayDemo(const std::string& which) {
    if (which == "ad" || which == "rewarded") {
        auto ads = AdMediationService::Current();
        const AdFormat format = which == "ad" ? AdFormat::Interstitial : AdFormat::Rewarded;
        const std::string unit = which == "ad" ? "demo-interstitial" : "demo-rewarded";
        // The callbacks are handed to the service itself, so a strong pointer inside them could
        // keep it alive for good.
        std::weak_ptr<AdMediationService> weak = ads;
        AdUnitCallbacks callbacks;
        callbacks.loaded = [weak](const std::string& id) {
            if (auto s = weak.lock()) s->Show(id);
        };
        // The steps run as a chain: initialising leads to Load, and loaded leads to Show. The
        // callbacks are set first, so they are in place even if the service answers at once.
        ads->SetCallbacks(unit, callbacks);
        ads->Initialize("", [weak, format, unit] {
            if (auto s = weak.lock()) s->Load(format, unit);
        });
        return true;
    }
    if (which == "purchase") {
        auto store = PurchaseService::Current();
        // A look at the dialog buys nothing for the game: its one answer is taken here, and the
        // listener goes with it.
        auto id = std::make_shared<int>(0);
        std::weak_ptr<PurchaseService> weak = store;
        // The id is shared because AddListener returns it only after both callbacks are built;
        // they read the value through the pointer when they run. Success and failure both end
        // here, so the listener serves one answer.
        auto done = [weak, id] {
            if (auto s = weak.lock()) s->RemoveListener(*id);
        };
        *id = store->AddListener({[done](const StoreProduct& p) {
                                      eng::Log::Info("store: the shown purchase of " + p.id +
                                                     " is completed; nothing is granted");
                                      done();
                                      return PurchaseProcessingResult::Complete;
                                  },
                                  [done](const StoreProduct&, PurchaseFailureReason) { done(); }});
        auto products = store->Products();
        // Offers the first product; with an empty list there is nothing to take from the front,
        // and no dialog is started.
        if (!products.empty()) store->InitiatePurchase(products.front().id);
        return true;
    }
    if (which == "review") {
        auto review = ReviewService::Current();
        std::weak_ptr<ReviewService> weak = review;
        // Launching needs the result of the request, so it waits for completion and does nothing
        // if the service has gone by then.
        review->RequestReviewFlow()->OnCompleted([weak](const ReviewOperation& request) {
            if (auto s = weak.lock()) s->LaunchReviewFlow(request.result());
        });
        return true;
    }
    return false;
}

}  // namespace desktop
