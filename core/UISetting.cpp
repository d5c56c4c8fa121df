/*
 * Shows the saved music and sound switches and handles the panel's buttons. A switch press saves
 * the new value first, then redraws the switch and tells MusicManager, so the saved setting, the
 * picture and the audio change together.
 */
#include "core/UISetting.h"

#include "core/AndroidBase.h"
#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "platform/BuildSettings.h"

namespace {
PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}
}  // namespace

void UISetting::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    // These names are the ones OnClick compares, so a new button needs an entry here and a branch
    // there.
    BindClicks({"Close", "Music", "Sound", "RateUs"});
}

void UISetting::OnFocused() {
    PanelEntry::ScaleIn(Root());
    // Read again at each focus, so the switches follow values saved since the panel was last
    // shown.
    ShowSwitch("Sound", Prefs().SoundSet() == 1);
    ShowSwitch("Music", Prefs().MusicSet() == 1);
}

void UISetting::PopUp() {
    PanelEntry::SlideUp(Root(), {}, true);
}

void UISetting::OnClick(const std::string& name) {
    if (name == "Close") {
        UIManager::HideUI(tag_);
        Sound("Hide");
    } else if (name == "Music") {
        // Any saved value other than 1 reads as off, so the press turns the music on.
        const int on = Prefs().MusicSet() == 1 ? 0 : 1;
        Prefs().SetMusicSet(on);
        ShowSwitch("Music", on == 1);
        MusicManager::Instance().MusicStateOfBGM(on == 1, true);
        Sound("click");
    } else if (name == "Sound") {
        const int on = Prefs().SoundSet() == 1 ? 0 : 1;
        Prefs().SetSoundSet(on);
        ShowSwitch("Sound", on == 1);
        MusicManager::Instance().SoundState(on == 1);
        Sound("click");  // after the switch: turning sound off is silent
    } else if (name == "RateUs") {
        AndroidBase::JumpToMarketByPackageName(BuildSettings::Current().packageId, true);
        // Records the press itself; no rating is reported back from the store.
        Prefs().SetRated(1);
        UIManager::HideUI(tag_);
        Sound("click");
    }
}

CARLOT_REGISTER_PANEL(UISetting)
