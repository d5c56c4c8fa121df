/*
 * Checks a vertical list that shows many rows through a ring of reused objects, and a horizontal
 * scroller that snaps to pages. Both are built from JSON and advanced frame by frame. The list
 * tests place the content directly, run a frame and compare the rows, the content height and the
 * bindings that the test row logs into shared globals, which set-up clears. The pager tests send a
 * whole drag or call a move, let time pass and compare the position and the callbacks received.
 */
#include <gtest/gtest.h>

#include "core/ForcedScroll.h"
#include "core/UIScrollViewY.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/core/WidgetTestKit.h"

namespace {

// Every re-binding of a row object: which object (in creation order) now shows which row.
struct Bind {
    int item;
    int row;
    bool operator==(const Bind& o) const { return item == o.item && row == o.row; }
};
std::vector<Bind> gBinds;
int gMade = 0;

const char* kRowTemplate = R"({
  "name": "Row",
  "transform": {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                "sizeDelta": [560, 100]},
  "components": [{"type": "UIAnalysis", "fields": {"Component": ["Label"]}}],
  "children": [{"name": "Label", "transform": {"kind": "RectTransform"}, "components": [{"type": "Text"}]}]
})";

class TestRow : public UIScrollComponent {
public:
    int index = -1;
    // The number is taken once, at creation, and stays with the object, while ItemID changes with
    // each binding.
    void Load(eng::RectTransform* Content) override {
        index = gMade++;
        LoadItem("Test/ListRow", Content);
    }
    // ItemID is set before the label is refreshed, because RefleshSelf builds its text from it.
    // The binding is logged even when no refresh is asked for.
    void RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) override {
        InitPosition(Position);
        ItemID = ID;
        gBinds.push_back({index, ID});
        if (refleshItem) RefleshSelf();
    }
    void RefleshSelf() override {
        UIObjects["Label"]->GetComponent<eng::Text>()->SetText("Row " + std::to_string(ItemID));
    }
};

}  // namespace

CARLOT_REGISTER_SCROLL_ITEM(TestRow)

namespace {

class ScrollList : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        gBinds.clear();
        gMade = 0;
        UIManager::SetTemplateLoader([](const std::string& path, eng::Transform* parent) -> eng::GameObject* {
            if (path == "Test/ListRow")
                return eng::Templates::Build(eng::Json::parse(kRowTemplate), path, parent);
            return eng::Templates::Instantiate(path, parent);
        });
    }

    // A 450-unit-high view with rows of 100 and gaps of 10 (step 110); no spring and no glide, so
    // a test scrolls it exactly by placing its content.
    UIScrollViewY* MakeList(int loadCount = 1, const std::string& className = "TestRow") {
        // The content hangs from its top edge, so rows lie at negative y and scrolling down means
        // raising the content. Both arguments are pasted into the JSON as they are, so a class
        // name must not hold a quote.
        std::string json =
            R"({"name": "List", "transform": {"kind": "RectTransform", "sizeDelta": [600, 450]},
          "components": [{"type": "Image"}, {"type": "RectMask2D"},
            {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": false, "movementType": 0,
                                              "inertia": false}},
            {"type": "UIScrollViewY", "fields": {"ItemSpace": 10, "ItemHegiht": 100, "LoadCount": )" +
            std::to_string(loadCount) + R"(, "ClassName": ")" + className + R"("}}],
          "children": [{"name": "Content", "transform": {"kind": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]})";
        eng::GameObject* go = Build(json);
        Frames(1);  // on screen for a frame before the player scrolls it
        return go ? go->GetComponent<UIScrollViewY>() : nullptr;
    }
    void ScrollTo(UIScrollViewY* list, float y) {
        list->Content->SetAnchoredPosition({0, y});
        Frames(1);
    }
    static float Height(UIScrollViewY* list) { return list->Content->rect().height; }
    // Lists rows in object order, not screen order, with -1 for a hidden object. After three rows
    // have scrolled by, entry 0 shows row 6.
    static std::vector<int> Rows(UIScrollViewY* list) {
        std::vector<int> rows;
        for (auto& item : list->Items)
            rows.push_back(item->IsShow ? item->ItemID : -1);
        return rows;
    }
};

}  // namespace

TEST_F(ScrollList, MakesOneItemMoreThanTheViewHoldsOrTheMinimumCount) {
    struct Case {
        int loadCount;
        int expected;
    };
    // A view of 450 over a step of 110 gives 4.09, so five rows cover it and a sixth is spare. A
    // minimum of 1 leaves that at six, while 8 is larger and wins.
    for (Case c : {Case{1, 6}, Case{8, 8}}) {
        UIScrollViewY* list = MakeList(c.loadCount);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LoadedCount(), c.expected) << "LoadCount " << c.loadCount;
        EXPECT_EQ(static_cast<int>(list->Items.size()), c.expected);
        // Before a row count is given, the content is as long as its loaded objects: six make 660,
        // with the last at -550.
        EXPECT_FLOAT_EQ(Height(list), 110.0f * static_cast<float>(c.expected));
        EXPECT_FLOAT_EQ(list->Items.back()->YPosition(), -110.0f * static_cast<float>(c.expected - 1));
    }
}

TEST_F(ScrollList, FewerRowsThanItemsHidesTheRestAndScrollingNeverMovesTheWindow) {
    UIScrollViewY* list = MakeList();
    list->FixToFirstItem(4);
    EXPECT_EQ(Rows(list), (std::vector<int>{0, 1, 2, 3, -1, -1}));
    EXPECT_FLOAT_EQ(Height(list), 440);
    EXPECT_EQ(list->Items[0]->ThisRect->GetComponentInChildren<eng::Text>()->text(), "Row 0");
    gBinds.clear();
    // 300 is more than two steps, but six objects already hold all four rows, so none may be
    // re-bound.
    ScrollTo(list, 300);
    EXPECT_TRUE(gBinds.empty());
    EXPECT_EQ(list->CurItemID, 0);
}

TEST_F(ScrollList, ScrollingReBindsTheRingInOrderAndGrowsTheContentRowByRow) {
    UIScrollViewY* list = MakeList();
    list->FixToFirstItem(20);
    EXPECT_FLOAT_EQ(Height(list), 660);
    gBinds.clear();

    // Three full steps and 5 more move the first shown row to 3. Objects 0 to 2 leave at the top
    // and take rows 6 to 8, so nine rows are now reached: 9 x 110 = 990.
    ScrollTo(list, 3 * 110 + 5);
    EXPECT_EQ(gBinds, (std::vector<Bind>{{0, 6}, {1, 7}, {2, 8}}));
    EXPECT_EQ(list->CurItemID, 3);
    EXPECT_FLOAT_EQ(Height(list), 990);
    EXPECT_FLOAT_EQ(list->Items[0]->YPosition(), -660) << "the first object now sits below the last";
    EXPECT_EQ(list->Items[0]->ThisRect->GetComponentInChildren<eng::Text>()->text(), "Row 6");

    gBinds.clear();
    ScrollTo(list, 0);
    // On the way back the ring turns in reverse, so the object that was moved last returns first.
    EXPECT_EQ(gBinds, (std::vector<Bind>{{2, 2}, {1, 1}, {0, 0}}));
    EXPECT_FLOAT_EQ(Height(list), 660);
    EXPECT_FLOAT_EQ(list->Items[0]->YPosition(), 0);
}

TEST_F(ScrollList, WindowNeverRunsPastTheLastRowHoweverFarItIsFlung) {
    UIScrollViewY* list = MakeList();
    list->FixToFirstItem(20);
    // The first row can be at most 20 - 6 = 14, and by then the content has its full length of
    // 2200.
    ScrollTo(list, 100000);
    EXPECT_EQ(list->CurItemID, 14);
    EXPECT_FLOAT_EQ(Height(list), 110 * 20);
    std::vector<int> rows = Rows(list);
    // The ring has turned by now: row 14 sits in object 14 % 6 = 2, so the rows are sorted before
    // comparing.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{14, 15, 16, 17, 18, 19}));

    // Showing the list again starts it from the top.
    list->FixToFirstItem(20);
    EXPECT_EQ(list->CurItemID, 0);
    EXPECT_EQ(Rows(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(list->Content->anchoredPosition().y, 0);
}

TEST_F(ScrollList, EmptyListHidesEveryItemAndHasNoLength) {
    UIScrollViewY* list = MakeList();
    list->FixToFirstItem(0);
    EXPECT_EQ(Rows(list), (std::vector<int>(6, -1)));
    EXPECT_FLOAT_EQ(Height(list), 0);
}

TEST_F(ScrollList, UnknownItemClassIsReportedAndLeavesTheListEmpty) {
    LogCapture log;
    UIScrollViewY* list = MakeList(1, "NoSuchRow");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Items.empty());
    bool named = false;
    for (const auto& line : log.Lines(eng::LogLevel::Error))
        named = named || line.text.find("NoSuchRow") != std::string::npos;
    EXPECT_TRUE(named);
    list->FixToFirstItem(10);
    ScrollTo(list, 500);
    // Called directly, the factory throws; inside the list the same failure ends as a log line.
    EXPECT_THROW(UIScrollComponent::CreateItem("NoSuchRow"), BuildFault);
}

namespace {

// Three pages of 370 in a row; drags are handed to the scroller as the event system would.
class PagedScroll : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The content is three pages wide and fixed by its left edge, so pages 0, 1 and 2 rest at
        // x = 0, -370 and -740.
        eng::GameObject* go =
            Build(R"({"name": "Pages", "transform": {"kind": "RectTransform", "sizeDelta": [370, 600]},
          "components": [{"type": "Image"}, {"type": "ForcedScroll", "fields": {"content": "Content"}}],
          "children": [{"name": "Content", "transform": {"kind": "RectTransform", "anchorMin": [0, 0.5],
             "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [1110, 600]},
             "children": [{"name": "P0", "transform": {"kind": "RectTransform"}},
                          {"name": "P1", "transform": {"kind": "RectTransform"}},
                          {"name": "P2", "transform": {"kind": "RectTransform"}}]}]})");
        pages = go->GetComponent<ForcedScroll>();
        pages->updateAct = [this](int page) { updates.push_back(page); };
        pages->startAct = [this] { ++starts; };
        pages->stopAct = [this] { ++stops; };
        Frames(1);
    }
    // A drag of `steps` pointer moves of dx each, one frame apart.
    void DragBy(float dx, int steps) {
        eng::PointerEventData e;
        e.position = {540, 960};
        pages->OnBeginDrag(e);
        // A frame passes before each move, so the step count sets how long the drag lasts: 20
        // steps at 70 frames a second take 0.29 s. The release comes in the same frame as the last
        // move.
        for (int i = 0; i < steps; ++i) {
            Frames(1);
            e.position.x += dx;
            pages->OnDrag(e);
        }
        pages->OnEndDrag(e);
    }
    float X() const { return pages->content->anchoredPosition().x; }

    ForcedScroll* pages = nullptr;
    std::vector<int> updates;
    int starts = 0, stops = 0;
};

}  // namespace

TEST_F(PagedScroll, SlowShortDragSnapsBackAndQuickOneTurnsThePage) {
    DragBy(-3.7f, 20);  // a fifth of a page in 0.29 s
    EXPECT_NEAR(X(), -74, 1e-3f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(updates, (std::vector<int>{0}));

    DragBy(-14.8f, 5);  // the same length in 0.07 s
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -370);
    EXPECT_EQ(updates, (std::vector<int>{0, 1}));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 2);
}

TEST_F(PagedScroll, DragPastTheFirstPageResistsAndSpringsBackInAQuarterSecond) {
    DragBy(20, 5);
    EXPECT_GT(X(), 0);
    EXPECT_LT(X(), 100) << "dragging past the end resists";
    EXPECT_TRUE(updates.empty()) << "no snap outside the pages";
    // The checks at 0.1 s and 0.26 s bracket the quarter second of the spring.
    Seconds(0.1f);
    EXPECT_GT(X(), 0);
    Seconds(0.16f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}

TEST_F(PagedScroll, AutoMoveTellsThePageWhenItStartsAndTheCallerWhenItEnds) {
    pages->FocusFirstPage(true);
    EXPECT_EQ(updates, (std::vector<int>{0}));
    int done = 0;
    pages->AutoMoveToNext([&] { ++done; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -370);
    EXPECT_EQ(updates, (std::vector<int>{0, 1}));
    EXPECT_EQ(done, 1);
    // Jumps at once: the position is checked with no frame in between. The page is reported all
    // the same.
    pages->FocusTargetPage(2);
    EXPECT_FLOAT_EQ(X(), -740);
    pages->AutoMoveToPre({});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -370);
    EXPECT_EQ(updates, (std::vector<int>{0, 1, 2, 1}));
}
