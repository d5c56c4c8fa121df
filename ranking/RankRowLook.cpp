/*
 * Small display helpers shared by the ranking rows. Those taking an object accept null and then do
 * nothing, or count zero medals, so a row lacking a child still draws the rest.
 */
#include "ranking/RankRowLook.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "ranking/CountryMgr.h"

namespace RankRowLook {

void SetLabel(eng::GameObject* go, const std::string& text) {
    if (!go) return;
    eng::Text* label = go->GetComponent<eng::Text>();
    if (!label) label = go->GetComponentInChildren<eng::Text>(true);
    if (label) label->SetText(text);
}

void Show(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

int MedalCount(eng::GameObject* medalContent) {
    return medalContent ? medalContent->transform()->childCount() : 0;
}

void ShowMedal(eng::GameObject* medalContent, int rank) {
    if (!medalContent) return;
    const int count = MedalCount(medalContent);
    // Rank 2 shows the child at index 1. Rank 0, or one above the child count, hides them all.
    for (int k = 0; k < count; ++k) medalContent->transform()->GetChild(k)->gameObject()->SetActive(rank == k + 1);
}

void ShowRandomAvatar(eng::GameObject* photos) {
    if (!photos) return;
    const int count = photos->transform()->childCount();
    if (count == 0) return;
    const int pick = eng::Random::Range(0, count);
    for (int k = 0; k < count; ++k) photos->transform()->GetChild(k)->gameObject()->SetActive(k == pick);
}

std::string CountryName(const std::string& code) {
    return CountryMgr::Instance().GetCountryFullName(code).value_or("");
}

std::string WholeNumber(float value) {
    if (!(value == value)) return "0";
    // Converting an out-of-range float to int is undefined, so NaN (unequal to itself) and both
    // limits are handled before the cast. 123.9 gives "123".
    if (value >= 2147483647.0f) return "2147483647";
    if (value <= -2147483648.0f) return "-2147483648";
    return std::to_string(static_cast<int>(value));
}

}  // namespace RankRowLook
