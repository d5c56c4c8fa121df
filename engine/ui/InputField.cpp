/*
 * Edits one line of text and keeps a label and a placeholder in step with it. Focus is one shared
 * reference, so activating a field first ends the edit of the other. SetText, SetTextWithoutNotify
 * and typing all pass through Store, which applies the limit, compares and updates the display;
 * SetText then raises the change event only if the stored text differs.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {
Ref<InputField>& Focused() {
    static Ref<InputField> field;
    return field;
}

std::vector<char32_t> Decode(std::string_view s) { return DecodeUtf8(s); }

void Encode(char32_t cp, std::string& out) { AppendUtf8(cp, out); }

int Units(char32_t cp) {
    // Code points from U+10000 up take a surrogate pair in UTF-16: U+1F600 counts 2, U+00E9 counts
    // 1.
    return cp >= 0x10000 ? 2 : 1;
}

// Whole characters only, up to the limit of UTF-16 units (0: all of them).
std::string Limited(const std::vector<char32_t>& cps, int limit) {
    std::string out;
    int used = 0;
    for (char32_t cp : cps) {
        // With limit 3, "ab" plus U+1F600 needs 4 units, so the result is "ab".
        if (limit > 0 && used + Units(cp) > limit) break;
        used += Units(cp);
        Encode(cp, out);
    }
    return out;
}
}  // namespace

int InputField::Utf16Length(std::string_view utf8) {
    int n = 0;
    for (char32_t cp : Decode(utf8))
        n += Units(cp);
    return n;
}

bool InputField::Store(const std::string& value) {
    std::string next = Limited(Decode(value), characterLimit_);
    // Compared after cutting: at limit 3, setting "abcd" over "abc" changes nothing and raises no
    // event.
    if (next == text_) return false;
    text_ = std::move(next);
    Show();
    return true;
}

void InputField::SetText(const std::string& value) {
    if (Store(value)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Store(value);
}

void InputField::SetCharacterLimit(int units) {
    characterLimit_ = units < 0 ? 0 : units;
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const {
    return Focused().get() == this;
}

InputField* InputField::focused() {
    return Focused().get();
}

void InputField::ActivateInputField() {
    if (isFocused() || !isActiveAndEnabled() || !IsInteractable()) return;
    if (InputField* other = Focused().get()) other->DeactivateInputField();
    Focused() = this;
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is dropped before the event, so a listener may activate a field again without that
    // being undone here.
    Focused() = nullptr;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTyped(std::string_view utf8) {
    if (!isFocused()) return;
    std::vector<char32_t> cps = Decode(text_);
    int units = 0;
    for (char32_t c : cps)
        units += Units(c);
    bool changed = false, submit = false;
    for (char32_t cp : Decode(utf8)) {
        if (cp == '\b') {
            if (!cps.empty()) {
                units -= Units(cps.back());
                cps.pop_back();
                changed = true;
            }
            continue;
        }
        if (cp == '\n' || cp == '\r') {
            submit = true;
            break;
        }
        if (cp < 0x20 || cp == 0x7F) continue;
        // Skips rather than stops, so a later backspace or line break in the same batch still
        // counts.
        if (characterLimit_ > 0 && units + Units(cp) > characterLimit_) continue;
        cps.push_back(cp);
        units += Units(cp);
        changed = true;
    }
    // The whole batch goes through one SetText, ahead of onEndEdit when a line break ended it.
    if (changed) {
        std::string next;
        for (char32_t cp : cps)
            Encode(cp, next);
        SetText(next);
    }
    if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    // Does nothing unless this field holds the focus.
    DeactivateInputField();
}

}  // namespace eng
