/*
 * Keeps the car market's guide progress as integers in PlayerPrefs, one key for each value.
 * Nothing is cached in the class, so separate instances read the same state.
 */
#include "park/CarMarketGuides.h"

#include "engine/data/PlayerPrefs.h"

namespace {
// The fallback stands for a key that was not written yet.
int Get(const char* key, int fallback) {
    return eng::PlayerPrefs::GetInt(key, fallback);
}
void Set(const char* key, int value) {
    eng::PlayerPrefs::SetInt(key, value);
}
}  // namespace

// The fallback is -1 because 0 could be taken for a stored level. Getter and setter must spell the
// key alike, or a written value is not found again.
int CarMarketGuides::FSkipCarLv() const {
    return Get("BuyCar_FSkipCarLv", -1);
}
void CarMarketGuides::SetFSkipCarLv(int value) {
    Set("BuyCar_FSkipCarLv", value);
}
int CarMarketGuides::ClickedSkipGuide() const {
    return Get("BuyCar_ClickedSkipGuide", 0);
}
void CarMarketGuides::SetClickedSkipGuide(int value) {
    Set("BuyCar_ClickedSkipGuide", value);
}
int CarMarketGuides::FReadyCarLv() const {
    return Get("BuyCar_FReadyCarLv", -1);
}
void CarMarketGuides::SetFReadyCarLv(int value) {
    Set("BuyCar_FReadyCarLv", value);
}
int CarMarketGuides::ClickReadyTip() const {
    return Get("BuyCar_ClickReadyTip", 0);
}
void CarMarketGuides::SetClickReadyTip(int value) {
    Set("BuyCar_ClickReadyTip", value);
}
int CarMarketGuides::CloseBuyCarGuide() const {
    return Get("BuyCar_CloseBuyCarGuide", -1);
}
void CarMarketGuides::SetCloseBuyCarGuide(int value) {
    Set("BuyCar_CloseBuyCarGuide", value);
}
int CarMarketGuides::ClickedFinishNowGuide() const {
    return Get("BuyCar_ClickedFinishNowGuide", 0);
}
void CarMarketGuides::SetClickedFinishNowGuide(int value) {
    Set("BuyCar_ClickedFinishNowGuide", value);
}
