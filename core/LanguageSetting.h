#pragma once
// On a text label of a layout: shows the label's text in the chosen language, found by row id or by
// its English text, and fills it again within a frame when the language changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LanguageSetting : public eng::Behaviour {
public:
    // Set in the layout.
    int LanguageID = -1;               // the row to show; -1: look the label up by EnglishStr
    std::string EnglishStr;            // used when LanguageID is -1; empty keeps the layout's text
    eng::Ref<eng::Text> LanguageText;  // the label; unset: the label on this object
    // The language the label was last filled for.
    int CurLanguage = -1;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RecordAndFill();
    void Fill();
};
