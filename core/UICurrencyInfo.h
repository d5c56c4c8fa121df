#pragma once
// The top currency bar (gems, coins, energy with its recovery countdown) that pop-up panels show
// over themselves; count-ups turn a part's refresh off while they run. One per scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class UICurrencyInfo : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> UIGemInfo;
    eng::Ref<eng::Text> GemText;
    eng::Ref<eng::GameObject> UICoinInfo;
    eng::Ref<eng::Text> CoinText;
    eng::Ref<eng::GameObject> UIEnergyInfo;
    eng::Ref<eng::Text> EnergyText;
    eng::Ref<eng::GameObject> EnergyRecover;
    eng::Ref<eng::Text> EnergyRecoverTimeTip;

    int CurrentGemCount = 0;
    int CurrentCoinCount = 0;
    int CurrentEnergyCount = 0;
    bool GemAutoRefleshEnable = true;
    bool CoinAutoRefleshEnable = true;

    // The bar of the loaded scene (the last one created), or null.
    static UICurrencyInfo* Instance();
    // The remote energy cap.
    static int MaxEnergy();

    void Show();
    void Hide();
    // 1 shows a part, anything else hides it.
    void SetState(int gem, int coin, int energy);
    // The shown number only; the stored balance is not read.
    void SetCoin(int coin);
    void SetGem(int gem);
    void UpdateGem();
    void UpdateCoin();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // A text as last written from the two numbers it shows: built again only when one of them
    // changed or something else wrote the text meanwhile.
    struct KeptText {
        const eng::Text* to = nullptr;
        int a = 0, b = 0;
        std::string text;
    };
    template <class Make>
    static void SetKeptText(KeptText& kept, const eng::Ref<eng::Text>& text, int a, int b, Make make);
    KeptText energyText_, recoverText_;
    void ShowEnergy(int energy);
    void ShowRecovery();
};
