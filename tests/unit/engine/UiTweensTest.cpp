/*
 * Runs UI tweens through real player frames and checks what they leave on images, text, a canvas
 * group and a RectTransform. Each test starts its tweens, advances the player by a number of
 * frames and reads the component back, so the expected values follow from the time those frames
 * cover. Two tests also cut tweens short, once by killing them through their target and once by
 * destroying the object they act on.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
using UiTweens = UiTest;
void Frames(int n) {
    Player::Get().RunFrames(n);
}
}  // namespace

TEST_F(UiTweens, FadeFillAndColourReachTheirEnds) {
    Image* img = MakeBox("Bar", canvas, {0, 0}, {200, 20})->GetComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0);
    Text* label = MakeBox("Label", canvas, {0, 0}, {200, 20}, false)->AddComponent<Text>();
    label->SetText("Lv <color=#FF0000>3</color>");
    auto* group = canvas->AddComponent<CanvasGroup>();

    Tweens::DOFade(img, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DOFillAmount(img, 0.75f, 1.0f).SetEase(Ease::Linear);
    Tweens::DOColor(label, Color::black(), 1.0f);
    // This tween lasts half a second, so the first 36 frames finish it and its value can be
    // compared exactly.
    Tweens::DOFade(group, 0.25f, 0.5f);
    Frames(36);  // about half a second
    EXPECT_NEAR(img->alpha(), 0.5f, 0.03f);
    // Halfway from 0 to 0.75 is 0.375; the tolerance is there because 36 frames are not exactly
    // half a second.
    EXPECT_NEAR(img->fillAmount(), 0.375f, 0.03f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    Frames(36);
    EXPECT_FLOAT_EQ(img->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
    EXPECT_EQ(label->color(), Color::black());
    EXPECT_EQ(label->runs().front().color, Color::black()) << "the untagged part follows the tween";
    EXPECT_EQ(label->runs().back().color, (Color{1, 0, 0, 1}));
}

TEST_F(UiTweens, AnchoredPositionAndSizeTweensAreKeyedByTheRectTransform) {
    auto* root = static_cast<RectTransform*>(MakeBox("Root", canvas, {0, -800}, {600, 400})->transform());
    Tweens::DOAnchorPosY(root, 0.0f, 0.35f);
    Tweens::DOAnchorPosX(root, 50.0f, 0.35f);
    Frames(30);
    EXPECT_FLOAT_EQ(root->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(root->anchoredPosition().x, 50.0f);

    Tweens::DOAnchorPos(root, {100, 100}, 1.0f);
    Tweens::DOSizeDelta(root, {300, 200}, 1.0f);
    Frames(10);
    // Two, not four: the finished X and Y tweens no longer count.
    EXPECT_EQ(Tweens::TweensOf(root), 2);
    EXPECT_EQ(Tweens::Kill(root), 2);
    Vector2 stopped = root->anchoredPosition();
    Frames(10);
    EXPECT_EQ(root->anchoredPosition(), stopped);
}

TEST_F(UiTweens, DestroyedTargetEndsItsTweenQuietly) {
    GameObject* box = MakeBox("Box", canvas, {0, 0}, {100, 100});
    bool completed = false;
    Tweens::DOFade(box->GetComponent<Image>(), 0.0f, 1.0f).OnComplete([&] { completed = true; });
    Tweens::DOAnchorPos(static_cast<RectTransform*>(box->transform()), {10, 10}, 1.0f);
    Frames(5);
    Destroy(box);
    // Runs well past the one second at which OnComplete would have fired.
    Frames(80);
    EXPECT_FALSE(completed);
}
