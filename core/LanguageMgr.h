#pragma once
// Texts in the player's language, by row id or by their English text.
#include <string>

#include "engine/core/Singleton.h"

class LanguageMgr {
public:
    static LanguageMgr& Instance() { return eng::Lazy<LanguageMgr>::Get(); }

    // PENDING: the language table; until it is read every text stays in English
    std::string GetLanguageStrByEnglishStr(const std::string& str) const { return str; }
};
