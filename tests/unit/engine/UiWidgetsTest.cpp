/*
 * Checks the text label, image, input field and pointer and key input, from pure parsing up to
 * whole gestures. The plain tests call static functions on tables of cases; the fixture tests
 * build boxes on a canvas, queue input and run frames, because queued input takes effect only when
 * a frame runs. Frame counts therefore matter: a press and its release are seen in separate
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
using UiWidgets = UiTest;
constexpr Color kRed{1, 0, 0, 1};
}  // namespace

TEST(TextRuns, ColorTagsSplitTheTextIntoRuns) {
    const Color base = Color::white();
    // 204 is hex CC, so the tag ffcc00 has to parse to exactly this colour; the table spells it in
    // both lower and upper case.
    const Color gold{1.0f, 204 / 255.0f, 0, 1};
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"Get <color=#FF0000>100</color> coins", {{"Get ", base}, {"100", kRed}, {" coins", base}}},
        {"<color=#ffcc00>Lv</color><color=#FF0000>5</color>", {{"Lv", gold}, {"5", kRed}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        // Nested tags return to the outer colour; an unclosed tag runs to the end.
        {"<color=#FF0000>a<color=#FFCC00>b</color>c", {{"a", kRed}, {"b", gold}, {"c", kRed}}},
        // Tags that are not well formed are shown as they stand.
        {"<color=red>x</color>", {{"<color=red>x</color>", base}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", base}}},
        {"a</color>b", {{"a</color>b", base}}},
        {"<color=#FF0000>", {}},
    };
    // Comparing whole vectors checks the number and order of the runs as well as their text and
    // colour, so an open tag with nothing after it must give no run at all, not an empty one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::ParseRichText(c.text, base), c.runs);
    }
}

TEST_F(UiWidgets, TextShowsItsTextWithoutTagsUnlessRichTextIsOff) {
    Text* t = MakeBox("Label", canvas, {0, 0}, {200, 50}, false)->AddComponent<Text>();
    t->SetText("<color=#FF0000>12</color>/20");
    EXPECT_EQ(t->displayedText(), "12/20");
    ASSERT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->runs()[0].color, kRed);
    // Set after the text, so the existing runs must pick up the new colour: run 0 is the tagged
    // "12" and run 1 is "/20".
    t->SetColor(Color::black());
    EXPECT_EQ(t->runs()[1].color, Color::black()) << "untagged parts follow the label's colour";
    t->SetSupportRichText(false);
    EXPECT_EQ(t->displayedText(), "<color=#FF0000>12</color>/20");
}

// Values outside the range are pulled to the nearer end, 1.5 to 1 and -0.2 to 0, and are not
// refused. The sprite path is normalised too: backslashes come back as forward slashes, with the
// case kept.
TEST_F(UiWidgets, FillAmountAndAlphaStayBetweenZeroAndOne) {
    Image* img = MakeBox("Bar", canvas, {0, 0}, {200, 50})->GetComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    img->SetAlpha(2.0f);
    EXPECT_EQ(img->color().a, 1.0f);
    img->SetSprite("UI\\Icons\\coin");
    EXPECT_EQ(img->sprite(), "UI/Icons/coin");
}

TEST(InputFieldUnits, LengthCountsUtf16Units) {
    struct Case {
        const char* text;
        int units;
    } cases[] = {
        {"", 0},
        {"Bob", 3},
        {"\xC3\xA9t\xC3\xA9", 3},         // été: two-byte letters are one unit each
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},  // two CJK characters
        {"\xF0\x9F\x98\x80", 2},          // an emoji outside the basic plane is a surrogate pair
        {"a\xF0\x9F\x9A\x97"
         "b",
         4},
    };
    // The last case adds up as 1 for "a", 2 for the emoji's surrogate pair and 1 for "b", which
    // makes 4 although the string is 6 bytes long.
    for (const Case& c : cases)
        EXPECT_EQ(InputField::Utf16Length(c.text), c.units) << c.text;
}

TEST_F(UiWidgets, InputFieldLimitCountsUtf16UnitsAndKeepsCharactersWhole) {
    InputField* field = MakeBox("Name", canvas, {0, 0}, {400, 80})->AddComponent<InputField>();
    field->SetCharacterLimit(5);
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });

    field->SetText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80xyz");  // 2 + 2 + 3 units
    // The two emoji use 4 of the 5 units and "x" takes the last one, so "yz" is cut off.
    EXPECT_EQ(field->text(), "\xF0\x9F\x98\x80\xF0\x9F\x98\x80x");
    EXPECT_EQ(InputField::Utf16Length(field->text()), 5);

    field->SetText("abcd\xF0\x9F\x98\x80");  // the emoji would need units 5 and 6: left out whole
    EXPECT_EQ(field->text(), "abcd");

    // The literal is split so that "c" is not read as another digit of the hex escape. The stray
    // byte must become U+FFFD, which is EF BF BD in UTF-8.
    field->SetText(
        "ab\xFF"
        "c");  // a byte that is not UTF-8
    EXPECT_EQ(field->text(),
              "ab\xEF\xBF\xBD"
              "c");

    field->Clear();
    EXPECT_EQ(field->text(), "");
    // Three SetText calls and one Clear each changed the text, which makes four events.
    EXPECT_EQ(changes.size(), 4u);
    field->SetText("");
    EXPECT_EQ(changes.size(), 4u) << "no change, no event";
}

// Follows one field through its edit: text typed before focus is dropped, a tap focuses it, typing
// respects the limit of 4 units, and either a newline or a press elsewhere ends the edit and fires
// onEndEdit.
TEST_F(UiWidgets, InputFieldTakesTypingWhileFocusedAndEndsTheEdit) {
    GameObject* go = MakeBox("Name", canvas, {0, 0}, {400, 80});
    auto* field = go->AddComponent<InputField>();
    Text* label = MakeBox("Text", go, {0, 0}, {400, 80}, false)->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Input::QueueText("ignored");
    Frame();
    EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";

    Tap(ScreenAt({0, 0}));
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("Ann\xF0\x9F\x98\x80");  // the emoji does not fit in the last unit
    Frame();
    EXPECT_EQ(field->text(), "Ann");
    // The backspace turns "Ann" into "An", then "na" fills the four units and "!" no longer fits.
    Input::QueueText("\bna!");
    Frame();
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(label->text(), "Anna");
    // A newline ends the edit and does not become part of the text.
    Input::QueueText("\n");
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Anna"});

    // A press elsewhere ends the edit too.
    Tap(ScreenAt({0, 0}));
    Tap(ScreenAt({0, 500}));
    EXPECT_FALSE(field->isFocused());
    // The second edit changed nothing, yet onEndEdit still fires for it.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiWidgets, QueuedPressAndReleaseTakeAFrameEach) {
    int clicks = 0;
    MakeButton("B", canvas, {0, 0}, {200, 200}, &clicks);
    Input::QueuePointerDown(ScreenAt({0, 0}));
    Input::QueuePointerMove(ScreenAt({5, 0}));
    Input::QueuePointerUp(ScreenAt({5, 0}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The first frame took only the press, leaving the move and the release in the queue. The
    // second takes the move and the third the release, which is why the click arrives only then.
    EXPECT_EQ(Input::queuedEvents(), 2);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, ScreenAt({5, 0}).x);
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgets, BackKeyIsDownForOneFrame) {
    Input::QueueKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // GetKey stays true until the release, while GetKeyDown is true only in the frame that took
    // the press.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::QueueKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(UiWidgets, SecondFingerCountsOnlyWithMultiTouch) {
    for (bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        Input::SetMultiTouchEnabled(multi);
        // The explicit ids 1 and 2 make these fingers. With multi-touch off the second one is
        // ignored, and GetTouch(0) is still finger 1.
        Input::QueuePointerDown({100, 100}, 1);
        Input::QueuePointerDown({300, 300}, 2);
        Frame();
        EXPECT_EQ(Input::touchCount(), multi ? 2 : 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
        EXPECT_EQ(Input::GetMouseButton(0), false) << "other pointers are fingers, not the mouse";
        Input::QueuePointerMove({120, 100}, 1);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
        Input::QueuePointerUp({120, 100}, 1);
        Input::QueuePointerUp({300, 300}, 2);
        // The second frame lets the released touches leave the list, so that the next pass of the
        // loop starts with none.
        Frame();
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(UiWidgets, TouchesEnterOnPressAndExitOnRelease) {
    GameObject* b = MakeBox("B", canvas, {0, 0}, {200, 200});
    RecordTaps(b);
    Input::QueuePointerDown(ScreenAt({0, 0}), 3);
    Frame();
    Input::QueuePointerUp(ScreenAt({0, 0}), 3);
    Frame();
    // A finger does not hover, so the press itself brings the enter, and the exit comes last,
    // after the click.
    EXPECT_EQ(log, (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3));
}
