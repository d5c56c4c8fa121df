/*
 * Keeps one label in step with the chosen language. OnEnable, Start and Update all lead to
 * RecordAndFill, which notes the language number and then has Fill fetch the text from
 * LanguageMgr.
 */
#include "core/LanguageSetting.h"

#include "core/LanguageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

void LanguageSetting::OnEnable() {
    RecordAndFill();
}

void LanguageSetting::Start() {
    RecordAndFill();
}

// Labels only compare a number each frame; they look their text up again only after a change.
void LanguageSetting::Update() {
    if (PlayerPrefsManager::Instance().GameLanguage() != CurLanguage) RecordAndFill();
}

void LanguageSetting::RecordAndFill() {
    // Recorded even if Fill then finds no label or text; otherwise Update would try again each
    // frame.
    CurLanguage = PlayerPrefsManager::Instance().GameLanguage();
    Fill();
}

void LanguageSetting::Fill() {
    if (!LanguageText) LanguageText = GetComponent<eng::Text>();
    eng::Text* label = LanguageText.get();
    if (!label) return;
    // An ID other than -1 wins even when EnglishStr is set.
    if (LanguageID == -1) {
        if (EnglishStr.empty()) return;
        label->SetText(LanguageMgr::Instance().GetLanguageStrByEnglishStr(EnglishStr));
        return;
    }
    label->SetText(LanguageMgr::Instance().GetLanguageStrById(LanguageID));
}

CARLOT_REGISTER_COMPONENT(LanguageSetting, .Field("LanguageID", &LanguageSetting::LanguageID)
                                               .Field("EnglishStr", &LanguageSetting::EnglishStr)
                                               .Field("LanguageText", &LanguageSetting::LanguageText))
