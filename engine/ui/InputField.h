#pragma once
// A one-line text entry. A click focuses it; while focused it takes what the player types
// ("\b" deletes the last character, a line break ends the edit). The character limit counts
// UTF-16 units, as phone keyboards do, and never cuts a character in half.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace eng {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Told the new text after every change (typing, SetText, Clear).
    UIEvent<const std::string&> onValueChanged;
    // Told the text when an edit ends (line break typed, focus lost, DeactivateInputField).
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; bytes that are not UTF-8 become U+FFFD.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    void Clear() { SetText(""); }
    // 0 is no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int units);

    // The label that shows the text, and what shows while it is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // The focused field, if any (one at a time).
    static InputField* focused();

    // Typed text for the focused field (the event system hands it over each frame).
    void ProcessTyped(std::string_view utf8);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

    // The length of UTF-8 text in UTF-16 units.
    static int Utf16Length(std::string_view utf8);

private:
    bool Store(const std::string& value);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace eng
