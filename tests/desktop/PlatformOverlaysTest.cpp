// The overlays' hold on the mouse and the back key: while a stand-in's picture is up the game gets
// neither, and the picture's buttons answer the stand-in.
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/PlatformOverlays.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Input.h"
#include "platform/LocalAdMediationService.h"
#include "platform/LocalPurchaseService.h"
#include "tests/desktop/SdlEvents.h"

using namespace desktop;
using namespace sdl_events;

namespace {
// Puts the local ad and purchase services behind the overlays and sends events the way the window
// does. The window is exactly the game's size, so there are no bars and window x equals game x;
// only y is turned over.
class OverlayInput : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::Application::Reset();
        eng::Input::SetMouseActsAsTouch(true);
        bridge.SetGeometry(Letterbox(540, 960), 960, 1.0f);
        AdMediationService::Install(ads);
        PurchaseService::Install(store);
        platform.Install(drawers);
    }
    void TearDown() override {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        eng::Application::Reset();
    }
    // As the window routes an event: the overlays first, the game only when they leave it.
    bool Route(const SDL_Event& e) {
        if (platform.Handle(e, bridge)) return true;
        bridge.Handle(e);
        return false;
    }
    // The window point at the middle of a piece of the picture up now.
    std::pair<int, int> Centre(const std::string& picture, const std::string& part) {
        // Picture rectangles count y up from the bottom and SDL counts it down from the top, hence
        // the 960 minus: a piece from y 300 to 400 has its middle at 350, which is window y 610. A
        // piece that is not up fails the test but still returns a point, so the test runs on.
        for (const OverlayPicture& p : PlatformOverlays::Pictures(540, 960))
            for (const OverlayPart& piece : p.parts)
                if (p.name == picture && piece.name == part)
                    return {static_cast<int>((piece.rect.x0 + piece.rect.x1) / 2),
                            960 - static_cast<int>((piece.rect.y0 + piece.rect.y1) / 2)};
        ADD_FAILURE() << picture << "/" << part << " is not up";
        return {0, 0};
    }
    // Takes the ad service through its steps in order, with frames between them for the service to
    // finish: 5 of 0.1 s after Initialize, 12 after Load and one after Show. The ASSERT leaves
    // only this helper, not the test that called it.
    void ShowAd() {
        ads->Initialize("", nullptr);
        eng::Player::Get().RunFrames(5, 0.1f);
        ads->Load(AdFormat::Interstitial, "inter");
        eng::Player::Get().RunFrames(12, 0.1f);
        ads->Show("inter");
        eng::Player::Get().Frame(0.1f);
        ASSERT_TRUE(ads->Shown());
    }

    // The tests keep their own pointers to the installed services, so they can ask the same
    // objects whether an ad is up or a purchase is waiting.
    std::shared_ptr<LocalAdMediationService> ads = std::make_shared<LocalAdMediationService>();
    std::shared_ptr<LocalPurchaseService> store = std::make_shared<LocalPurchaseService>();
    Overlays drawers;
    PlatformOverlays platform;
    InputBridge bridge;
};
}  // namespace

TEST_F(OverlayInput, AShownAdTakesTheMouseAndTheBackKeyClosesIt) {
    EXPECT_EQ(drawers.size(), 3u);
    EXPECT_TRUE(ads->interactive()) << "in the window a player closes the ad";
    EXPECT_FALSE(Route(Button(SDL_MOUSEBUTTONDOWN, 270, 480))) << "with nothing up the game gets the press";
    EXPECT_FALSE(Route(Button(SDL_MOUSEBUTTONUP, 270, 480)));
    // Empties the queue of the press and release the game was given, so that the later count of
    // zero speaks only of events sent while the ad was up.
    eng::Player::Get().RunFrames(3);
    EXPECT_EQ(eng::Input::queuedEvents(), 0);

    ShowAd();
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONDOWN, 270, 480)));
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONUP, 270, 480)));
    EXPECT_TRUE(Route(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    // The release of Escape is the overlay's as well; the game must not get the second half of a
    // key press it never saw begin.
    EXPECT_TRUE(Route(Key(SDL_KEYUP, SDLK_ESCAPE)));
    EXPECT_EQ(eng::Input::queuedEvents(), 0) << "the game got what the overlay took";
    EXPECT_FALSE(ads->Shown()) << "the back key closes the ad";
    EXPECT_FALSE(Route(Key(SDL_KEYDOWN, SDLK_ESCAPE))) << "with the ad gone the back key is the game's";
}

TEST_F(OverlayInput, ThePurchaseDialogsButtonsAnswerAndAFingerOnTheGameKeepsItsRelease) {
    EXPECT_FALSE(Route(Button(SDL_MOUSEBUTTONDOWN, 100, 100)));
    store->InitiatePurchase("skip_1.99_v3");
    // The dialog is already up, but whoever got the press must get the release, or the game would
    // be left with a finger held down.
    EXPECT_FALSE(Route(Button(SDL_MOUSEBUTTONUP, 100, 100))) << "a press the game had ends in the game";

    // Looked up after InitiatePurchase, because the buttons have a place only while the dialog is
    // up.
    auto [bx, by] = Centre("Store", "Buy");
    auto [cx, cy] = Centre("Store", "Cancel");
    // An answer needs press and release on the same button: Buy then Cancel leaves the question
    // open, Buy then Buy settles it.
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONDOWN, bx, by)));
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONUP, cx, cy)));
    EXPECT_TRUE(store->AwaitingAnswer()) << "a press on Buy let go on Cancel answers nothing";
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONDOWN, bx, by)));
    EXPECT_TRUE(Route(Button(SDL_MOUSEBUTTONUP, bx, by)));
    EXPECT_FALSE(store->AwaitingAnswer());
    EXPECT_EQ(store->PendingPurchases().size(), 1u) << "Buy pays for the product";
}
