/*
 * Builds the scrolling list of challenge levels and handles taps on its rows. Each time the list
 * is enabled, Fill creates the rows it lacks and runs Init on every row from level 1 to a little
 * past the current level. Init works out from saved progress whether a row is locked, next to play
 * or finished, and whether a gift waits on it. A tap uses that stored state, so a row must have
 * been through Init first.
 */
#include "road/ChallengeLvContent.h"

#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIButtonAnimation.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/AdsShowManager.h"
#include "park/EconomyMath.h"
#include "road/ChallengeLvGiftMgr.h"
#include "road/ChallengePlayStarRecord.h"

namespace {
constexpr int kStars = 3;

void Show(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// An index past the last child is ignored, so a row template with fewer star images still works.
void ShowStar(eng::Transform* content, int index, bool shown) {
    if (content && index < content->childCount()) content->GetChild(index)->gameObject()->SetActive(shown);
}
}  // namespace

// Gathers what is specific to this list: the current level, the star and gift stores and the
// message channel. Init and the tap handler go through it rather than naming those stores
// themselves.
LevelListMode ChallengeLvItem::Mode() const {
    return {PlayerPrefsManager::Instance().ChallengePlayCurrentLv(), &ChallengePlayStarRecord::Instance(),
            &ChallengeLvGiftMgr::Instance(), "ChallengePlay"};
}

// Rows are reused, so every element is set to shown or hidden here and StarCount starts again from
// 0. With current level 5, row 3 is unlocked and shows its stars, row 5 is marked as playing
// without stars, and row 6 is locked.
void ChallengeLvItem::Init(int lv) {
    const LevelListMode mode = Mode();
    const int cur = mode.currentLv;
    Lv = lv;
    StarCount = 0;
    if (LvText) LvText->SetText("Lv " + std::to_string(lv));
    IsPlayingLv = lv == cur;
    LvUnlocked = lv <= cur;
    HasGift = LevelGiftStore::HasGift(lv, mode.gifts->GetedGiftMaxLv());
    Show(BgLock.get(), !LvUnlocked);
    Show(LockImg.get(), !LvUnlocked);
    Show(BgUnlock.get(), LvUnlocked);
    Show(PlayText.get(), IsPlayingLv);
    const bool starsShown = LvUnlocked && !IsPlayingLv;
    if (StarsBgContent) StarsBgContent->gameObject()->SetActive(starsShown);
    if (StarsContent) StarsContent->gameObject()->SetActive(starsShown);
    Show(GiftIcon.get(), HasGift);
    if (starsShown) {
        StarCount = mode.stars->GetLvStar(lv);
        DrawStars();
    }
    // The press effect is off where a tap cannot start a level: on locked rows and on those with
    // all stars.
    if (auto* press = gameObject()->GetComponent<UIButtonAnimation>())
        press->SetEnabled(LvUnlocked && StarCount < kStars);
    Show(HandTip.get(), lv == 1 && cur == 1);
}

void ChallengeLvItem::DrawStars() {
    // Child i is shown in just one of the two holders. Two stars light children 0 and 1 of
    // StarsContent and child 2 of StarsBgContent.
    for (int i = 0; i < kStars; ++i) {
        ShowStar(StarsContent.get(), i, i < StarCount);
        ShowStar(StarsBgContent.get(), i, i >= StarCount);
    }
}

void ChallengeLvItem::OnPointerClick(eng::PointerEventData& /*eventData*/) {
    if (!LvUnlocked) return;
    // A waiting gift takes the whole tap, even on a row with all stars. The flag is cleared first,
    // so the next tap goes on to the level instead of collecting again.
    if (HasGift) {
        HasGift = false;
        Show(GiftIcon.get(), false);
        Mode().gifts->GetGift(Lv);
        MusicManager::Instance().PlayShotMusic("click");
        return;
    }
    // A perfect level cannot be replayed from the list.
    if (StarCount >= kStars) return;
    MessageMgr::SendMessage(Mode().playChannel, {"Level", Lv});
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void ChallengeLvContent::OnEnable() {
    Fill();
}

int ChallengeLvContent::CurrentLv() const {
    return PlayerPrefsManager::Instance().ChallengePlayCurrentLv();
}

// Creates only the rows that do not exist yet and refreshes the others, so opening the list again
// adds no duplicates. Level lv sits at index lv - 1.
void ChallengeLvContent::Fill() {
    if (!HasLevels()) return;
    const int cur = CurrentLv();
    int last = EconomyMath::Add(cur, kLevelsAhead);
    // Play never passes level 28; a damaged saved level must not build rows without end.
    if (last > kMaxRows) {
        eng::Log::Warning("level list: next level " + std::to_string(cur) + " is past the list; showing " +
                          std::to_string(kMaxRows) + " rows");
        last = kMaxRows;
    }
    for (int lv = 1; lv <= last; ++lv) {
        const auto index = static_cast<size_t>(lv - 1);
        if (index >= LvItems.size()) {
            eng::GameObject* go = UIManager::LoadTemplate(LvItemPrefab, transform());
            ChallengeLvItem* item = go ? go->GetComponent<ChallengeLvItem>() : nullptr;
            // Every further row would use the same template, so the loop stops here. The rows
            // already made stay, and the next enabling tries again.
            if (!item) {
                eng::Log::Error("level list: row template \"" + LvItemPrefab + "\" has no ChallengeLvItem");
                return;
            }
            go->SetActive(true);
            if (auto* rect = dynamic_cast<eng::RectTransform*>(go->transform()))
                rect->SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(index) + 0.5f)});
            LvItems.push_back(item);
        }
        if (ChallengeLvItem* item = LvItems[index].get()) item->Init(lv);
    }
    // The height counts all the rows held, not last, because rows are never removed; the width is
    // kept. The scroll area thus covers every row.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(transform()))
        rect->SetSizeDelta({rect->sizeDelta().x, kRowHeight * static_cast<float>(LvItems.size())});
}

CARLOT_REGISTER_COMPONENT(ChallengeLvItem, CARLOT_LEVEL_ROW_FIELDS(ChallengeLvItem))
CARLOT_REGISTER_COMPONENT(ChallengeLvContent, .Field("LvItemPrefab", &ChallengeLvContent::LvItemPrefab))
