#pragma once
// What the pop-up panels share: their named children as labels, pictures and buttons, one-shot
// sounds, interstitial requests and the way back to the mode's home panel.
#include <functional>
#include <string>

#include "core/UIBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace PopupKit {

// The label on the named child (or the first one under it); nullptr, logged, when there is none.
eng::Text* Label(const UIBase& ui, const std::string& name);
void SetText(const UIBase& ui, const std::string& name, const std::string& text);
// The picture on the named child; nullptr, logged, when there is none.
eng::Image* Picture(const UIBase& ui, const std::string& name);
// The child's transform, or nullptr (logged).
eng::Transform* TransformOf(const UIBase& ui, const std::string& name);
void SetShown(const UIBase& ui, const std::string& name, bool shown);
bool IsShown(const UIBase& ui, const std::string& name);
// Wires the named child's click relay: a click runs act (one handler; a new one replaces it).
void OnClick(const UIBase& ui, const std::string& name, std::function<void()> act);

void Sound(const std::string& clip);
// An interstitial at a natural break; the ad layer's pacing decides.
void RequestInterstitial();
// The mode's home panel (none while no mode scene has named one).
void ShowMainUI();
void HideMainUI();

// "+" and the integer part of 100 x share, then "%": how the pop-ups write a bonus.
std::string Percent(float share);

}  // namespace PopupKit
