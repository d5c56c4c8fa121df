#pragma once
// Small helpers the park's panels use on the named children of their templates. A missing child
// (logged by UIBase::Child) or a missing component makes them do nothing.
#include <functional>
#include <string>

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class RewardBase;

namespace PanelParts {

void SetShown(eng::GameObject* object, bool shown);
void SetText(eng::GameObject* object, const std::string& text);
eng::Image* ImageOf(eng::GameObject* object);
// The object's click, through its click relay (the one handler replaces any earlier one).
void OnClick(eng::GameObject* object, std::function<void()> fn);
// The rewarded-ad button on the object, with its reward callback set.
RewardBase* OnReward(eng::GameObject* object, std::function<void()> fn);

}  // namespace PanelParts
