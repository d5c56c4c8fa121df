// Layout labels that keep themselves in the chosen language, and the input fields' empty handler.
#include "core/LanguageSetting.h"

#include <string>

#include "core/InputLight.h"
#include "core/LanguageMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/unit/core/CoreTestWorld.h"

namespace {

// Fixture for labels built from layout JSON against a table of two rows, 12 and 3. The language
// comes from two places the tests set apart from each other: the stored choice and the device
// language. Neither setter touches a label, so a test has to run a frame or show the label again
// before it reads the text.
class LanguageSettingTest : public CoreTestWorld {
protected:
    void SetUp() override {
        CoreTestWorld::SetUp();
        UseOwnTable("Data/GameLanguageConfig", R"({"Units": [
            {"ID": 12, "English": "Merge cars to unlock", "German": "Zum Freischalten kombinieren",
             "French": "Fusionnez pour débloquer", "Japanese": "合体で解放"},
            {"ID": 3, "English": "Level", "German": "Level", "French": "Niveau", "Japanese": "レベル"}]})");
        // Has to follow UseOwnTable, so that the rows loaded are the two given above.
        LanguageMgr::Instance().LoadLanguage();
        // Fixes the starting device language, which the tests that begin without a stored choice
        // see as English.
        Device(eng::SystemLanguage::English);
    }
    static void Device(eng::SystemLanguage language) {
        eng::Application::SetSystemLanguage(static_cast<int>(language));
    }
    // Writes nothing but the saved preference, as an int. Labels have to notice the change by
    // themselves.
    static void Choose(eng::SystemLanguage language) {
        eng::PlayerPrefs::SetInt("GameLanguage", static_cast<int>(language));
    }
    static void Frame() { eng::Player::Get().RunFrames(1, 1.0f / 70); }

    // A label as a layout places it: its layout text and its language values.
    static eng::Text* Label(const std::string& settings, const std::string& layoutText = "layout") {
        // Both arguments are pasted into the JSON as they are. The settings must be a complete
        // JSON object, such as {"LanguageID": 12}, and the layout text must not hold an unescaped
        // quote or backslash, or the parse fails.
        eng::Json layout = eng::Json::parse(R"({"name": "Label", "transform": {"kind": "RectTransform"},
            "components": [{"type": "Text", "fields": {"text": ")" +
                                            layoutText + R"("}},
                           {"type": "LanguageSetting", "fields": )" +
                                            settings + "}]}");
        eng::GameObject* object = eng::Templates::Build(layout, "test label");
        return object ? object->GetComponent<eng::Text>() : nullptr;
    }
};

TEST_F(LanguageSettingTest, ALabelIsFilledOnItsFirstFrameByIdOrByEnglishText) {
    Choose(eng::SystemLanguage::French);
    eng::Text* byId = Label(R"({"LanguageID": 12})");
    eng::Text* byEnglish = Label(R"({"EnglishStr": "Level"})");
    // "Garage" is in no row, so the label falls back to its own English text.
    eng::Text* unknown = Label(R"({"EnglishStr": "Garage"})");
    // There is no row 99. The label then shows the ID with an error mark instead of keeping
    // "layout".
    eng::Text* missingRow = Label(R"({"LanguageID": 99})");
    // With neither an ID nor an English text there is nothing to look up, so the layout's text has
    // to survive the frame.
    eng::Text* keeps = Label(R"({})", "Vorlent");
    ASSERT_TRUE(byId && byEnglish && unknown && missingRow && keeps);
    Frame();
    EXPECT_EQ(byId->text(), "Fusionnez pour débloquer");
    EXPECT_EQ(byEnglish->text(), "Niveau");
    EXPECT_EQ(unknown->text(), "Garage");
    EXPECT_EQ(missingRow->text(), "99 Error!");
    EXPECT_EQ(keeps->text(), "Vorlent");
}

TEST_F(LanguageSettingTest, AChosenLanguageReachesEveryActiveLabelWithinAFrame) {
    eng::Text* label = Label(R"({"LanguageID": 12})");
    Frame();
    EXPECT_EQ(label->text(), "Merge cars to unlock");
    Choose(eng::SystemLanguage::German);
    Frame();
    EXPECT_EQ(label->text(), "Zum Freischalten kombinieren");
    // CurLanguage holds the enumerator as an int, the same form the preference is stored in.
    EXPECT_EQ(label->GetComponent<LanguageSetting>()->CurLanguage,
              static_cast<int>(eng::SystemLanguage::German));

    // Without a choice the label follows the device.
    eng::PlayerPrefs::DeleteKey("GameLanguage");
    // This takes effect because the stored choice is gone; a stored choice wins over the device,
    // as French over English in the test above.
    Device(eng::SystemLanguage::Japanese);
    Frame();
    EXPECT_EQ(label->text(), "合体で解放");
}

TEST_F(LanguageSettingTest, AHiddenLabelCatchesUpWhenItIsShownAgain) {
    eng::Text* label = Label(R"({"EnglishStr": "Level"})");
    Frame();
    label->gameObject()->SetActive(false);
    Choose(eng::SystemLanguage::French);
    // Shows that the lookup uses EnglishStr and not the text on display: "changed by code" matches
    // no row, yet the label still ends as "Niveau".
    label->SetText("changed by code");
    label->gameObject()->SetActive(true);
    // No frame runs after SetActive(true), so the refresh has to happen during activation itself.
    EXPECT_EQ(label->text(), "Niveau");
}

TEST_F(LanguageSettingTest, ALabelElsewhereCanBeNamedAndTheOwnTextIsThenLeftAlone) {
    // LanguageText names the child whose Text is to be filled, here "Title". The row has a Text of
    // its own, which would be the target without that name.
    eng::Json layout = eng::Json::parse(R"({"name": "Row", "transform": {"kind": "RectTransform"},
        "components": [{"type": "Text", "fields": {"text": "own"}},
                       {"type": "LanguageSetting", "fields": {"LanguageID": 3, "LanguageText": "Title"}}],
        "children": [{"name": "Title", "transform": {"kind": "RectTransform"},
                      "components": [{"type": "Text", "fields": {"text": "title"}}]}]})");
    eng::GameObject* row = eng::Templates::Build(layout, "test row");
    ASSERT_TRUE(row);
    Choose(eng::SystemLanguage::Japanese);
    Frame();
    EXPECT_EQ(row->GetComponent<eng::Text>()->text(), "own");
    EXPECT_EQ(row->transform()->Find("Title")->gameObject()->GetComponent<eng::Text>()->text(), "レベル");
}

TEST_F(LanguageSettingTest, AnObjectWithoutALabelIsLeftAlone) {
    eng::GameObject* bare = eng::GameObject::Create("Bare");
    LanguageSetting* setting = bare->AddComponent<LanguageSetting>();
    // Set after the component is added but before its first frame, which is when a label is
    // filled.
    setting->LanguageID = 12;
    Frame();
    Choose(eng::SystemLanguage::German);
    Frame();
    // The language is still tracked without a Text to write to, and the missing label is no error.
    EXPECT_EQ(setting->CurLanguage, static_cast<int>(eng::SystemLanguage::German));
    EXPECT_FALSE(setting->LanguageText);
}

TEST_F(LanguageSettingTest, InputLightGivesItsFieldOneEmptyHandlerOnItsFirstFrame) {
    eng::Json layout = eng::Json::parse(R"({"name": "Nickname", "transform": {"kind": "RectTransform"},
        "components": [{"type": "InputField"}, {"type": "InputLight"}]})");
    eng::GameObject* object = eng::Templates::Build(layout, "test field");
    ASSERT_TRUE(object);
    eng::InputField* field = object->GetComponent<eng::InputField>();
    // Counted before the first frame, because the handler is added during that frame and not while
    // the template is built.
    const int before = field->onValueChanged.listenerCount();
    Frame();
    // A second frame tells a handler added once from one added per frame, which would give before
    // + 2.
    Frame();
    EXPECT_EQ(field->onValueChanged.listenerCount(), before + 1);
    field->SetText("Racer");
    EXPECT_EQ(field->text(), "Racer");
}

}  // namespace
