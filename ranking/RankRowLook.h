#pragma once
// What a ranking row and the player's own row share: labels, medals by rank, a random avatar and
// country names.
#include <string>

#include "engine/core/GameObject.h"

namespace RankRowLook {

void SetLabel(eng::GameObject* go, const std::string& text);
void Show(eng::GameObject* go, bool shown);
int MedalCount(eng::GameObject* medalContent);
// Of the medal children, only medal number rank (counting from 1) is shown.
void ShowMedal(eng::GameObject* medalContent, int rank);
// One avatar child picked at random, the others hidden.
void ShowRandomAvatar(eng::GameObject* photos);
// The country's name, or empty text for a code not in the table.
std::string CountryName(const std::string& code);
// A distance as a whole number, truncated toward zero (held within the int range).
std::string WholeNumber(float value);

}  // namespace RankRowLook
