// The small widgets of the play and home screens: the pooled coin labels over parked cars, the
// sliding bar, the per-car status rows and the older auto-merge buttons.
#include <gtest/gtest.h>

#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/ToolManager.h"
#include "core/UIManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "park/AutoMergeMgr.h"
#include "park/EnergyDaysMgr.h"
#include "road/AutoMergeBtn.h"
#include "road/CarsState.h"
#include "road/FillAmountBaseRect.h"
#include "road/ParkingCarCoinTip.h"
#include "tests/support/RoadTest.h"

namespace {

// Tests run over the open main scene, because the widgets are placed under its canvas and the coin
// labels also need its camera.
class OldPlayWidgets : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        OpenMainScene();
    }
    // The component must sit on the template's root object, since children are not searched. Null
    // comes back when the template or the component is missing, so callers check before use.
    template <class T>
    T* Widget(const std::string& path) {
        eng::GameObject* go = eng::Templates::Instantiate(path, UIManager::Canvas()->transform());
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    static float X(eng::Transform* t) { return t->localPosition().x; }
};

// A car on the road as the status rows read it.
class FakeCar : public eng::Behaviour, public GameMove::PlayerCarInfo {
public:
    // Open fields, so a test can change the shares between frames and see whether the row reads
    // them again. Both start at full.
    float blood = 1, oil = 1;
    float BloodRate() const override { return blood; }
    float OilRate() const override { return oil; }
    std::string CarId() const override { return "Morva"; }
};

}  // namespace

TEST_F(OldPlayWidgets, CoinLabelsRiseOverTheirCarsFollowTheCameraAndAreReusedOnceFree) {
    eng::GameObject* holder = eng::GameObject::Create("ParkingCarCoinTip", UIManager::Canvas()->transform());
    auto* tips = holder->AddComponent<ParkingCarCoinTip>();
    const eng::Vector3 carA{0, 0, 5}, carB{3, 0, 8};
    tips->ShowParkingCarCoinTip({12, carA});
    tips->ShowParkingCarCoinTip({7, carB});
    // The first label is still busy when the second tick comes, so it cannot be shared.
    ASSERT_EQ(tips->Tips.size(), 2u) << "two ticks at once take two labels";
    PCarCoinTip* a = tips->Tips[0].get();
    EXPECT_EQ(a->CoinText->text(), "+12");
    EXPECT_EQ(tips->Tips[1]->CoinText->text(), "+7");
    // The text starts kRise below its resting height of 0 and moves up to it, which is why the
    // values below lie between -kRise and 0.
    EXPECT_FLOAT_EQ(a->RootTrf->localPosition().y, -PCarCoinTip::kRise);
    // Kept from before the camera moves, to compare with the label's later position.
    const eng::Vector2 over = ToolManager::Instance().WorldPosToRectPosition(carA);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, over.x);

    // Halfway through the rise of half a second, so the height must lie strictly between start and
    // end.
    Seconds(0.25f);
    EXPECT_GT(a->RootTrf->localPosition().y, -PCarCoinTip::kRise);
    EXPECT_LT(a->RootTrf->localPosition().y, 0);
    tips->ShowParkingCarCoinTip({3, carA});
    EXPECT_EQ(tips->Tips.size(), 3u) << "a third tick while both are busy makes a third label";

    // The camera moves: the label stays over its car.
    eng::Camera::main()->transform()->Translate({2, 0, 0});
    // Labels are placed anew in each frame, so one frame has to pass before the new position can
    // be read.
    Frames(1);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, ToolManager::Instance().WorldPosToRectPosition(carA).x);
    // Makes sure the camera move really shifted the point on screen; otherwise the check above
    // would pass for a label that stands still.
    EXPECT_NE(a->transform()->localPosition().x, over.x);

    // With the 0.25 s already run this passes the label's full 0.8 s. The third label began 0.25 s
    // later and is still busy, so the next tick has to take one of the first two.
    Seconds(0.6f);  // 0.5 s up, 0.3 s held
    EXPECT_FALSE(a->InUsing);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(a->RootTrf->localPosition().y, 0);
    tips->ShowParkingCarCoinTip({5, carB});
    EXPECT_EQ(tips->Tips.size(), 3u) << "a freed label is reused";
    EXPECT_TRUE(a->InUsing);
    EXPECT_EQ(a->CoinText->text(), "+5");
}

TEST_F(OldPlayWidgets, TheSlidingBarAndTheDurabilitySegmentsShowTheirShare) {
    auto* rows = Widget<CarsState>("Widgets/CarsState");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->StateInfos.size(), 3u);
    CarStateInfo* row = rows->StateInfos[0].get();

    FillAmountBaseRect* oil = row->OilProgress.get();
    oil->SetFillAmount(0.25f);
    // The bar slides left by the part that is missing: (1 - 0.25) x 200 = 150.
    EXPECT_FLOAT_EQ(X(oil->Rect.get()), -150) << "a quarter of a 200-unit bar";
    oil->SetFillAmount(1);
    EXPECT_FLOAT_EQ(X(oil->Rect.get()), 0);
    oil->FillAmountBaseType = FillAmountType::BaseHeight;
    oil->SetFillAmount(0);
    // In height mode an empty bar is moved down by its whole height, here 24.
    EXPECT_FLOAT_EQ(oil->Rect->localPosition().y, -24);

    // Four segments share the rate: 0.6 x 4 = 2.4, so two are full and one is at 0.4. They fill
    // from the last in the list to the first.
    row->SetBloodRate(0.6f);
    std::vector<float> fills;
    for (auto& img : row->BloodImgs)
        fills.push_back(img->fillAmount());
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_FLOAT_EQ(fills[3], 1);
    EXPECT_FLOAT_EQ(fills[2], 1);
    EXPECT_NEAR(fills[1], 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(fills[0], 0);

    // Rows follow their cars; rows without one are hidden.
    eng::GameObject* carObj = eng::GameObject::Create("Car");
    auto* car = carObj->AddComponent<FakeCar>();
    // One car for three rows, so only the first row is shown.
    rows->Init({car});
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_FALSE(rows->StateInfos[1]->gameObject()->activeSelf());
    // Back to sliding sideways, since the height check above changed the mode and the next check
    // reads x.
    oil->FillAmountBaseType = FillAmountType::BaseWidht;
    car->oil = 0.5f;
    car->blood = 0.25f;
    Frames(1);
    // Half the oil leaves the bar (1 - 0.5) x 200 = 100 units to the left.
    EXPECT_FLOAT_EQ(X(oil->Rect.get()), -100);
    // A quarter of the durability is exactly one of the four segments.
    EXPECT_FLOAT_EQ(row->BloodImgs[3]->fillAmount(), 1);
    EXPECT_FLOAT_EQ(row->BloodImgs[2]->fillAmount(), 0);
    // The car is destroyed while the row still follows it, so the row has to notice this by itself
    // and give null for its car afterwards.
    eng::DestroyImmediate(carObj);
    Frames(1);  // a car gone from the road leaves its row as it was
    EXPECT_EQ(row->PlayerCarInfo(), nullptr);
}

TEST_F(OldPlayWidgets, TheOlderAutoMergeButtonShowsTheTimeLeftAndHintsUntilTapped) {
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(2);
    auto* btn = Widget<AutoMergeBtn>("Widgets/AutoMergeBtn");
    ASSERT_NE(btn, nullptr);
    // The button updates itself every frame, so each change in this test is followed by a frame
    // before the look is checked.
    Frames(1);
    EXPECT_FALSE(btn->BarObj->activeSelf()) << "no timed merge running";
    EXPECT_TRUE(btn->HandTip->activeSelf());
    AutoMergeMgr::Instance().AddAutoMergeTime(60);
    Frames(1);
    EXPECT_TRUE(btn->BarObj->activeSelf());
    EXPECT_NEAR(btn->MergeLeftTimeBar->fillAmount(), AutoMergeMgr::Instance().LeftRate(), 1e-4);
    ASSERT_TRUE(host->Tap(btn->transform()->Path()));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIBuyAutoMerge"));
    // The tap is remembered in PlayerPrefs, and from the next frame on the hint stays hidden
    // because of it.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerClickedAutoMergeBtn"), 1);
    Frames(1);
    EXPECT_FALSE(btn->HandTip->activeSelf());
}

TEST_F(OldPlayWidgets, TheHomeAutoMergeButtonLooksLiveWithEnergyOrUnlimitedDays) {
    eng::GameObject* go = eng::GameObject::Create("Btn", UIManager::Canvas()->transform());
    auto* info = go->AddComponent<AutoMergeBtnInfo>();
    // The component is added to a bare object without a template, so the test has to supply both
    // images before the first frame uses them.
    info->EnableImg = eng::GameObject::Create("On", go->transform());
    info->DisableImg = eng::GameObject::Create("Off", go->transform());
    PlayerPrefsManager::Instance().SetPlayerEnergy(0);
    Frames(1);
    EXPECT_FALSE(info->EnableImg->activeSelf());
    EXPECT_TRUE(info->DisableImg->activeSelf());
    // Energy is still 0, so only the unlimited days can turn the button on.
    EnergyDaysMgr::Instance().AddDays(1);
    Frames(2);
    EXPECT_TRUE(info->EnableImg->activeSelf());
    EXPECT_FALSE(info->DisableImg->activeSelf());
}
