#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

Ref<InputField>& Focused() {
    static Ref<InputField> field;
    return field;
}

// Decodes UTF-8; a byte that starts no valid sequence becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : kReplacement);
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

void Encode(char32_t cp, std::string& out) { AppendUtf8(cp, out); }

int Units(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

// Whole characters only, up to the limit of UTF-16 units (0: all of them).
std::string Limited(const std::vector<char32_t>& cps, int limit) {
    std::string out;
    int used = 0;
    for (char32_t cp : cps) {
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
        if (characterLimit_ > 0 && units + Units(cp) > characterLimit_) continue;
        cps.push_back(cp);
        units += Units(cp);
        changed = true;
    }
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
    DeactivateInputField();
}

}  // namespace eng
