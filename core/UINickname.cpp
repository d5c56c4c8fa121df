/*
 * Checks a typed nickname on every change and again on OK, then stores it. OnValueChanged shows
 * the OK button only for text that IsAcceptable passes, and Submit applies the same test before it
 * saves the trimmed name and calls DatabaseMgr.
 */
#include "core/UINickname.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/InputField.h"
#include "ranking/DatabaseMgr.h"

namespace {
eng::InputField* Field(eng::GameObject* go) {
    return go ? go->GetComponent<eng::InputField>() : nullptr;
}

// Covers the ASCII and C1 control ranges plus the Unicode line and paragraph separators, which
// would break a one-line name.
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}
}  // namespace

// Strips plain spaces only: "  Ann Lee " has its first letter at 2 and its last at 8, so 7
// characters are kept.
std::string UINickname::Trimmed(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool UINickname::IsAcceptable(const std::string& name) {
    if (Trimmed(name).empty()) return false;
    // Measured before trimming, so outer spaces count: ten letters and a space make 11 and are
    // refused. A character outside the Unicode BMP, as many emoji are, takes two units.
    if (eng::InputField::Utf16Length(name) > kMaxUnits) return false;
    // The replacement character marks bytes that did not decode; one typed on purpose is refused
    // too.
    for (char32_t cp : eng::DecodeUtf8(name))
        if (IsControl(cp) || cp == eng::kReplacementCharacter) return false;
    return true;
}

void UINickname::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"Close", "OKBtn"});
    if (eng::InputField* field = Field(Child("SetNickname")))
        field->onValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
}

void UINickname::OnFocused() {
    ScaleRootIn(0.8f, false);
    // No change event fires here, so the tips and the button are set by hand below to their state
    // for empty text.
    if (eng::InputField* field = Field(Child("SetNickname"))) field->SetTextWithoutNotify("");
    SetShown("NormalTextTip", true);
    SetShown("LimitedTextTip", false);
    SetShown("OKBtn", false);
}

void UINickname::OnValueChanged(const std::string& text) {
    const bool tooLong = eng::InputField::Utf16Length(text) > kMaxUnits;
    SetShown("LimitedTextTip", tooLong);
    SetShown("NormalTextTip", !tooLong);
    // Spaces alone, control characters or broken text never reach the leaderboard.
    SetShown("OKBtn", !tooLong && IsAcceptable(text));
}

std::string UINickname::Typed() const {
    eng::InputField* field = Field(Child("SetNickname"));
    return field ? field->text() : std::string();
}

void UINickname::Submit() {
    const std::string name = Typed();
    if (!IsAcceptable(name)) {
        eng::Log::Info("nickname refused: it must be 1 to 10 characters, not only spaces");
        return;
    }
    UIManager::HideUI(tag_);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // UpdateNickname is given no name, so the trimmed one is stored first.
    prefs.SetPlayerNickname(Trimmed(name));
    DatabaseMgr::Instance().UpdateNickname();
    prefs.SetSetedNickname(1);
    Sound("MainClick_1");
}

void UINickname::OnClick(const std::string& name) {
    if (name == "OKBtn") {
        Submit();
    } else if (name == "Close") {
        UIManager::HideUI(tag_);
        Sound("click");
    }
}

CARLOT_REGISTER_PANEL(UINickname)
