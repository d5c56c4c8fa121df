#pragma once
// Floating one-line texts ("No More Place"): each rises over 0.76 s and goes away. A pool owned by
// one scene component, reached through Instance (absent while no loaded scene has one).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class TextTip : public eng::Behaviour {
public:
    eng::Ref<eng::Text> TipText;
    bool InUsing = false;

    void ShowTip(const std::string& tip, eng::Vector3 startPos, eng::Vector3 endPos);
    void OnEnable() override;
};

class TextTipMgr : public eng::Behaviour {
public:
    static TextTipMgr* Instance();
    std::string Prefab = "Tips/TextTip";
    std::vector<eng::Ref<TextTip>> Tips;

    // Shown as given, not translated.
    void ShowTip(const std::string& tip);

    void Awake() override;
    void OnDestroy() override;
};
