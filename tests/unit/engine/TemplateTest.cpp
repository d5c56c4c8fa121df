/*
 * Checks that JSON templates become trees of game objects, and that live trees become JSON or
 * copies again. Small components with registered fields serve as probes: their values and counters
 * show what the engine did to them. The tests write template files into a temporary assets folder
 * or hand parsed JSON straight to Templates::Build, then look at the objects and at the error
 * lines captured from the log. The player, the resource root and the template cache are shared by
 * the whole process, so the fixture resets them around each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using eng::Color;
using eng::GameObject;
using eng::Json;
using eng::Player;
using eng::Quaternion;
using eng::Ref;
using eng::Templates;
using eng::Vector2;
using eng::Vector3;

namespace {

// The gap between 0 and 3 shows that a template stores the enumerator's value and not its
// position: "mood": 3 must arrive as Angry.
enum class Mood { Calm = 0, Angry = 3 };

// A script with a field of every kind a template can set.
class TestProbe : public eng::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::vector<std::string> names;
    // References are written in JSON as paths and can only be resolved once the objects they name
    // exist.
    Ref<GameObject> target;
    Ref<TestProbe> peer;
    std::vector<Ref<GameObject>> items;

    // Registered through this getter and setter instead of a member pointer, so "power" covers
    // fields that are reached by calls.
    float Power() const { return power_; }
    void SetPower(float p) { power_ = p; }

    // Neither counter is registered, so they are not written to JSON or carried into a clone. A
    // count of 1 on a copy therefore comes from the copy's own Awake.
    int awakes = 0;
    int starts = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }

private:
    // Starts at 1 so that the 2.5 in the car template can only get here through SetPower.
    float power_ = 1;
};

// A plain component holding a number.
class TestMarker : public eng::Component {
public:
    int value = 0;
};

// In Awake, reads the TestMarker of a named sibling: only works when the sibling and its field values
// exist before any script wakes.
class TestSiblingReader : public eng::Behaviour {
public:
    std::string sibling;
    // -1 means Awake has not run; -2 means it ran but found no sibling or no marker on it.
    int seen = -1;
    void Awake() override {
        // The lookup starts at the parent, so the object carrying this script must not be a root.
        eng::Transform* other = transform()->parent()->Find(sibling);
        TestMarker* marker = other ? other->gameObject()->GetComponent<TestMarker>() : nullptr;
        seen = marker ? marker->value : -2;
    }
};

// A transform kind of the test's own, standing in for the UI's rect transform.
class TestPanelTransform : public eng::Transform {
public:
    Vector2 size;
    Vector2 Size() const { return size; }
    void SetSize(Vector2 s) { size = s; }
};

// Not in the registry.
class TestUnlisted : public eng::Component {};

// The quoted names are the keys a template uses under "fields". A member left out here, such as
// awakes, is invisible to reading, writing and cloning.
CARLOT_REGISTER_COMPONENT(TestProbe, .Field("flag", &TestProbe::flag)
                                         .Field("count", &TestProbe::count)
                                         .Field("speed", &TestProbe::speed)
                                         .Field("precise", &TestProbe::precise)
                                         .Field("label", &TestProbe::label)
                                         .Field("size", &TestProbe::size)
                                         .Field("offset", &TestProbe::offset)
                                         .Field("turn", &TestProbe::turn)
                                         .Field("tint", &TestProbe::tint)
                                         .Field("mood", &TestProbe::mood)
                                         .Field("steps", &TestProbe::steps)
                                         .Field("names", &TestProbe::names)
                                         .Field("target", &TestProbe::target)
                                         .Field("peer", &TestProbe::peer)
                                         .Field("items", &TestProbe::items)
                                         .Field("power", &TestProbe::Power, &TestProbe::SetPower))
CARLOT_REGISTER_COMPONENT(TestMarker, .Field("value", &TestMarker::value))
CARLOT_REGISTER_COMPONENT(TestSiblingReader, .Field("sibling", &TestSiblingReader::sibling))
CARLOT_REGISTRATION {
    // The name is what a template gives as "kind". Fields of a transform kind sit directly in the
    // "transform" object beside "position", not under "fields" as for a component.
    eng::ComponentRegistry::TransformKind<TestPanelTransform>("TestPanelTransform")
        .Field("size", &TestPanelTransform::Size, &TestPanelTransform::SetSize);
}

// A fresh engine and an assets folder of its own for every test; log lines are kept.
class TemplateTest : public ::testing::Test {
protected:
    // The cache is emptied along with the change of root, so that no template read from an earlier
    // test's folder is handed out under the same path.
    void SetUp() override {
        Player::Reset();
        eng::Resources::SetRoot(assets_.Path().string());
        Templates::ClearCache();
        eng::Log::SetEcho(false);
    }
    // Runs before the fixture's members are destroyed, so the resource root has stopped pointing
    // at the temporary folder by the time assets_ goes.
    void TearDown() override {
        eng::Log::SetEcho(true);
        eng::Resources::SetRoot("");
        Templates::ClearCache();
        Player::Reset();
    }

    // Takes the path without its extension, as Templates::Instantiate does: "Tests/Car" is written
    // to Tests/Car.json. An existing file is replaced.
    void Write(const std::string& path, const std::string& text) {
        auto file = assets_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it.
        std::ofstream(file) << text;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : log_.Lines(eng::LogLevel::Error))
            out.push_back(line.text);
        return out;
    }
    // Joins the errors into one string, so a test can search for a fragment without knowing which
    // line holds it, and can print everything on failure.
    std::string AllErrors() const {
        std::string all;
        for (const auto& e : Errors())
            all += e + "\n";
        return all;
    }

    TempDir assets_;
    LogCapture log_;
};

// Written the way Templates::Serialize writes, so reading and writing it again must give it back.
const char* const kCarTemplate = R"({
  "name": "Car", "tag": "Player", "layer": 8, "active": true,
  "transform": {"kind": "Transform", "position": [1.5, 0, -2.25], "rotation": [10, 20, 30], "scale": [1, 2, 1]},
  "components": [
    {"type": "TestProbe", "fields": {
      "flag": true, "count": -7, "speed": 0.1, "precise": 0.123456789012, "label": "Vorlent \"red\"",
      "size": [3, 4], "offset": [0.5, 0.25, 0.125], "turn": [0, 45, 0], "tint": "#AD7D4C", "mood": 3,
      "steps": [1, 2, 3], "names": ["a", "b"], "target": "Body/Wheel[1]", "peer": {"path": "", "index": 1},
      "items": ["", "Body", null, "Hud"], "power": 2.5}},
    {"type": "TestProbe", "enabled": false, "fields": {
      "flag": false, "count": 0, "speed": 0, "precise": 0, "label": "", "size": [0, 0], "offset": [0, 0, 0],
      "turn": [0, 0, 0], "tint": [0.1, 0.2, 0.3, 0.5], "mood": 0, "steps": [], "names": [], "target": null,
      "peer": "Body/Wheel", "items": [], "power": 1}}
  ],
  "children": [
    {"name": "Body", "tag": "Untagged", "layer": 0, "active": true,
     "transform": {"kind": "Transform", "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
     "children": [
       {"name": "Wheel", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"kind": "Transform", "position": [-1, 0, 0], "rotation": [90, 285, 0], "scale": [1, 1, 1]},
        "components": [{"type": "TestProbe", "fields": {
          "flag": false, "count": 1, "speed": 0, "precise": 0, "label": "", "size": [0, 0],
          "offset": [0, 0, 0], "turn": [0, 0, 0], "tint": "#FFFFFF", "mood": 0, "steps": [], "names": [],
          "target": "", "peer": null, "items": [], "power": 1}}]},
       {"name": "Wheel", "tag": "Untagged", "layer": 0, "active": false,
        "transform": {"kind": "Transform", "position": [1, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        "components": [{"type": "TestMarker", "fields": {"value": 42}}]}
     ]},
    {"name": "Hud", "tag": "Untagged", "layer": 5, "active": true,
     "transform": {"kind": "TestPanelTransform", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
                   "size": [1080, 1920]}}
  ]
})";

// Goes from text to objects to JSON, and once more from that JSON, so a value lost or altered in
// either direction shows up.
TEST_F(TemplateTest, RoundTripGivesTheSameJson) {
    Write("Tests/Car", kCarTemplate);
    GameObject* car = Templates::Instantiate("Tests\\Car");
    ASSERT_NE(car, nullptr) << AllErrors();
    EXPECT_TRUE(Errors().empty()) << AllErrors();

    auto written = Templates::Serialize(car);
    ASSERT_TRUE(written.has_value());
    // Compares values, so rounding counts: speed is a float and must be written as 0.1, not as its
    // widened value 0.10000000149. The second tint stays a list because 0.1 * 255 = 25.5 does not
    // fit a hex digit pair. The wheel's rotation [90, 285, 0] must also return as written,
    // although at a pitch of 90 degrees yaw and roll turn about the same axis.
    EXPECT_EQ(*written, Json::parse(kCarTemplate)) << written->dump(2);

    GameObject* again = Templates::Build(*written, "the written car");
    ASSERT_NE(again, nullptr);
    // Comparing the dumped text is stricter than comparing values, since number formatting counts
    // too.
    EXPECT_EQ(Templates::Serialize(again)->dump(), written->dump());

    // The references point into the object that was built, and the values arrived.
    auto probes = car->GetComponents<TestProbe>();
    ASSERT_EQ(probes.size(), 2u);
    eng::Transform* body = car->transform()->Find("Body");
    // The index in "Body/Wheel[1]" counts from zero among children of the same name, so it picks
    // the second Wheel.
    EXPECT_EQ(probes[0]->target.get(), body->GetChild(1)->gameObject());
    // The object form with "index": 1 picks the second TestProbe on the object at that path.
    EXPECT_EQ(probes[0]->peer.get(), probes[1]);
    // A bare path takes the first match: the first Wheel, and the first TestProbe on it.
    EXPECT_EQ(probes[1]->peer.get(), body->GetChild(0)->gameObject()->GetComponent<TestProbe>());
    EXPECT_EQ(probes[0]->items[0].get(), car);
    EXPECT_EQ(probes[0]->mood, Mood::Angry);
    // Hex AD is 173, and 173 / 255 is about 0.678.
    EXPECT_FLOAT_EQ(probes[0]->tint.r, 173 / 255.0f);
    EXPECT_FLOAT_EQ(probes[0]->Power(), 2.5f);
    EXPECT_FALSE(probes[1]->enabled());
    EXPECT_FALSE(body->GetChild(1)->gameObject()->activeSelf());
    // The cast succeeds only if the object was made with the transform kind its template names,
    // not with a plain Transform.
    auto* hud = dynamic_cast<TestPanelTransform*>(car->transform()->Find("Hud"));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->size, Vector2(1080, 1920));
    EXPECT_EQ(car->layer(), 8);
    EXPECT_EQ(Templates::Load("Tests/Car"), Templates::Load("Tests\\Car"));  // one cached template
}

TEST_F(TemplateTest, AwakeRunsOnlyAfterTheWholeTreeIsBuilt) {
    // The reader comes first, before the sibling it looks up exists in file order.
    Write("Tests/Pair", R"({"name": "Pair", "children": [
        {"name": "Reader", "components": [{"type": "TestSiblingReader", "fields": {"sibling": "Holder"}}]},
        {"name": "Holder", "components": [{"type": "TestMarker", "fields": {"value": 7}}]},
        {"name": "Sleeper", "active": false, "components": [{"type": "TestProbe"}]}]})");
    GameObject* pair = Templates::Instantiate("Tests/Pair");
    ASSERT_NE(pair, nullptr) << AllErrors();
    // Had Awake run as soon as Reader was built, seen would be -2; had it run before Holder's
    // fields were set, it would be 0.
    EXPECT_EQ(pair->transform()->Find("Reader")->gameObject()->GetComponent<TestSiblingReader>()->seen, 7);

    // A script on an inactive object wakes when the object is activated, not before.
    GameObject* sleeper = pair->transform()->Find("Sleeper")->gameObject();
    TestProbe* probe = sleeper->GetComponent<TestProbe>();
    EXPECT_EQ(probe->awakes, 0);
    sleeper->SetActive(true);
    EXPECT_EQ(probe->awakes, 1);
}

TEST_F(TemplateTest, CloningALiveObjectRepointsItsReferencesAtTheCopy) {
    // Stays outside the cloned tree, so references to it must be kept and not repointed.
    GameObject* outside = GameObject::Create("Street");
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel", car->transform());
    // Shares its name with the first wheel on purpose: a copy that matched references by name
    // alone would point at the wrong one.
    GameObject* spare = GameObject::Create("Wheel", car->transform());
    auto* probe = car->AddComponent<TestProbe>();
    auto* spareProbe = spare->AddComponent<TestProbe>();
    probe->target = spare;
    probe->peer = spareProbe;
    probe->items = {car, wheel, outside};
    probe->count = 5;
    spareProbe->target = outside;
    spareProbe->peer = probe;
    car->transform()->SetLocalPosition({3, 0, 0});
    GameObject* lot = GameObject::Create("Lot");

    GameObject* copy = eng::Instantiate(car, lot->transform());
    ASSERT_NE(copy, nullptr) << AllErrors();
    EXPECT_EQ(copy->transform()->parent(), lot->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(3, 0, 0));
    auto* copied = copy->GetComponent<TestProbe>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedSpare = copy->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(copied->count, 5);
    EXPECT_EQ(copied->target.get(), copiedSpare);
    EXPECT_EQ(copied->peer.get(), copiedSpare->GetComponent<TestProbe>());
    ASSERT_EQ(copied->items.size(), 3u);
    EXPECT_EQ(copied->items[0].get(), copy);
    EXPECT_EQ(copied->items[1].get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copied->items[2].get(), outside);  // outside the tree: the same object
    EXPECT_EQ(copiedSpare->GetComponent<TestProbe>()->target.get(), outside);
    EXPECT_EQ(copiedSpare->GetComponent<TestProbe>()->peer.get(), copied);
    EXPECT_EQ(probe->target.get(), spare);  // the original is untouched
    // The wake of the source object is not counted here, since awakes is not copied.
    EXPECT_EQ(copied->awakes, 1);

    // Cloning a child alone: its references to the rest of the car now lie outside the copy.
    GameObject* spareCopy = eng::Instantiate(spare);
    ASSERT_NE(spareCopy, nullptr);
    EXPECT_EQ(spareCopy->GetComponent<TestProbe>()->peer.get(), probe);
}

TEST_F(TemplateTest, CloningAnUnregisteredComponentFailsLoudly) {
    GameObject* car = GameObject::Create("Car");
    // The unlisted component sits on a child, so the error has to give the path Car/Wheel and not
    // just the name of the root.
    GameObject::Create("Wheel", car->transform())->AddComponent<TestUnlisted>();
    // Taken after the source tree is made; a failed clone must return to exactly this count and
    // leave no partial copy.
    int before = Player::Get().objectCount();
    EXPECT_EQ(eng::Instantiate(car), nullptr);
    EXPECT_EQ(Player::Get().objectCount(), before);
    EXPECT_NE(AllErrors().find("TestUnlisted"), std::string::npos) << AllErrors();
    EXPECT_NE(AllErrors().find("Car/Wheel"), std::string::npos) << AllErrors();
    EXPECT_FALSE(Templates::Serialize(car).has_value());
}

// One broken template and the result expected of it. Faults in structure, such as bad JSON or an
// unknown type, refuse the whole template (built is false). A bad value is logged and skipped, and
// the object is still built. Each entry of mentions must appear somewhere in the logged errors,
// and check runs only when an object came back.
struct FaultCase {
    const char* label;
    const char* text;  // nullptr: no file at all
    bool built;
    std::vector<std::string> mentions;
    std::function<void(GameObject*)> check = nullptr;
};

// Objects nested n deep, each the only child of the one above.
std::string NestedObjects(int n) {
    std::string text;
    // Each object adds two levels of JSON, its own braces and the "children" list, so 100 objects
    // make text 200 levels deep. For n = 2 the result is {"name": "A", "children": [{"name": "A",
    // "children": []}]}.
    for (int i = 0; i < n; ++i) text += R"({"name": "A", "children": [)";
    for (int i = 0; i < n; ++i) text += "]}";
    return text;
}

TEST_F(TemplateTest, FaultsNameTheFileAndWhatIsWrong) {
    // Both strings need names of their own because the cases keep only pointers into them, which
    // must stay valid until the loop ends.
    const std::string twoThousandDeep = NestedObjects(2000);
    const std::string hundredDeep = NestedObjects(100);
    const std::vector<FaultCase> cases = {
        {"a template nested 2,000 deep", twoThousandDeep.c_str(), false, {"Tests/Case.json", "nested deeper than"}},
        {"objects nested 100 deep", hundredDeep.c_str(), false, {"Tests/Case.json", "objects nested deeper than"}},
        {"malformed JSON",
         "{\"name\": \"A\",\n \"components\": [}",
         false,
         {"Tests/Case.json", "parse error at line 2"}},
        {"unknown component type",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "NoSuchThing"}]}]})",
         false,
         {"Tests/Case.json", "unknown component type \"NoSuchThing\"", "A/B"}},
        {"unknown transform kind",
         R"({"name": "A", "transform": {"kind": "RoundTransform"}})",
         false,
         {"Tests/Case.json", "RoundTransform"}},
        {"component without a type",
         R"({"name": "A", "components": [{"fields": {}}]})",
         false,
         {"Tests/Case.json", "\"type\""}},
        {"a list is a scene, not a template", R"([{"name": "A"}])", false, {"Tests/Case.json", "scene"}},
        {"missing file", nullptr, false, {"Tests/Case", "not found"}},
        {"wrong-typed field keeps its default",
         R"({"name": "A", "components": [{"type": "TestProbe", "fields": {"count": "many", "speed": 2}}]})",
         true,
         {"Tests/Case.json", "A: field \"count\" of TestProbe wants a whole number, got \"many\""},
         [](GameObject* go) {
             // The refused count keeps its default, while speed in the same component is still
             // set.
             EXPECT_EQ(go->GetComponent<TestProbe>()->count, 0);
             EXPECT_EQ(go->GetComponent<TestProbe>()->speed, 2.0f);
         }},
        {"reference to nothing",
         R"({"name": "A", "components": [{"type": "TestProbe", "fields": {"target": "Nope"}}]})",
         true,
         {"field \"target\" of TestProbe", "no object at \"Nope\""},
         [](GameObject* go) { EXPECT_EQ(go->GetComponent<TestProbe>()->target.get(), nullptr); }},
        {"wrong-typed attribute",
         R"({"name": "A", "layer": 40, "tag": "Car"})",
         true,
         {"\"layer\""},
         [](GameObject* go) {
             // 40 is refused as a layer and the default stays; the tag beside it is still applied.
             EXPECT_EQ(go->layer(), 0);
             EXPECT_EQ(go->tag(), "Car");
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the missing-file case would find the file of the case before it. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(assets_ / "Tests/Case.json");
        if (c.text) Write("Tests/Case", c.text);
        // The cases share one path, so a cached template from an earlier case could be returned in
        // place of the new text.
        Templates::ClearCache();
        // Errors left from an earlier case could otherwise satisfy this one's mentions.
        log_.Clear();
        // Counted anew each round, because objects built by earlier cases stay alive in the same
        // player.
        int before = Player::Get().objectCount();
        GameObject* go = Templates::Instantiate("Tests/Case");
        EXPECT_EQ(go != nullptr, c.built);
        if (!c.built) {
            EXPECT_EQ(Player::Get().objectCount(), before);  // no half-built tree is left
        }
        for (const auto& m : c.mentions)
            EXPECT_NE(AllErrors().find(m), std::string::npos) << m << "\n" << AllErrors();
        if (go && c.check) c.check(go);
    }
}

TEST_F(TemplateTest, FieldValuesAreCheckedByKind) {
    struct Case {
        const char* field;
        // Raw JSON text pasted into the template, so a string value brings its own quotes.
        const char* value;
        // Judged by the log alone: a refused value leaves an error but the object is still built.
        // 3.0 passes as a whole number, 3.5 does not, and 1e20 does not fit an int.
        bool accepted;
    };
    const Case cases[] = {
        {"count", "3.0", true},
        {"count", "3.5", false},
        {"count", "1e20", false},
        {"count", "true", false},
        {"flag", "1", false},
        {"speed", "\"fast\"", false},
        {"tint", "\"#ad7d4c\"", true},
        {"tint", "\"#AD7D4C80\"", true},
        {"tint", "\"#12345\"", false},
        {"tint", "[1, 0, 0]", true},
        {"tint", "[1, 0]", false},
        {"offset", "[1, 2]", false},
        {"steps", "[1, \"x\"]", false},
        {"mood", "3", true},
        {"peer", "{\"path\": \"\", \"index\": 4}", false},
        {"target", "{\"outside\": 0}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        log_.Clear();
        std::string text = std::string(R"({"components": [{"type": "TestProbe", "fields": {")") + c.field +
                           "\": " + c.value + "}}]}";
        GameObject* go = Templates::Build(Json::parse(text), "a test object");
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(Errors().empty(), c.accepted) << AllErrors();
    }
    // A refused list keeps what the field had.
    GameObject* go = Templates::Build(Json::parse(R"({"components": [{"type": "TestProbe", "fields": {
        "steps": [1, "x"], "tint": "#12345"}}]})"),
                                      "a test object");
    // Empty and not {1}: one bad element refuses the list as a whole, so the good elements before
    // it are not kept either.
    EXPECT_TRUE(go->GetComponent<TestProbe>()->steps.empty());
    EXPECT_EQ(go->GetComponent<TestProbe>()->tint, Color::white());
}

// Unlike a template, a scene file holds a list of roots, and its reference paths begin with a
// root's name. "Shed/Door" leads from Gate into a root listed later, so it can be resolved only
// after every root is built.
TEST_F(TemplateTest, SceneTemplateLoadsThroughSceneManager) {
    Write("Scenes/TestYard", R"([
        {"name": "Yard", "children": [
            {"name": "Gate", "components": [{"type": "TestProbe", "fields": {"target": "Shed/Door"}}]}]},
        {"name": "Shed", "children": [{"name": "Door"}]}])");
    eng::SceneManager::LoadScene("TestYard");
    EXPECT_EQ(GameObject::Find("Yard/Gate"), nullptr);  // a load happens at the end of the frame
    Player::Get().Frame(1.0f / 70);
    GameObject* gate = GameObject::Find("Yard/Gate");
    ASSERT_NE(gate, nullptr) << AllErrors();
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name, "TestYard");
    EXPECT_EQ(gate->scene(), eng::SceneManager::GetActiveScene());
    TestProbe* probe = gate->GetComponent<TestProbe>();
    EXPECT_EQ(probe->target.get(), GameObject::Find("Shed/Door"));
    EXPECT_EQ(probe->awakes, 1);
    // The scene arrives at the end of the first frame, with Awake already run; Start needs a
    // further frame.
    Player::Get().Frame(1.0f / 70);
    EXPECT_EQ(probe->starts, 1);

    auto written = Templates::SerializeScene(*eng::SceneManager::GetActiveScene());
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), 2u);
    // The reference is written back as the same path from a root that was read.
    EXPECT_EQ((*written)[0]["children"][0]["components"][0]["fields"]["target"], "Shed/Door");

    // A scene without a file is reported by name.
    eng::SceneManager::LoadScene("NoSuchYard");
    Player::Get().Frame(1.0f / 70);
    EXPECT_NE(AllErrors().find("Scenes/NoSuchYard"), std::string::npos) << AllErrors();
}

// A linker takes from a static library only the object files that something refers to. A file that
// merely registers types as it is initialised can drop out without any build error, and its types
// would then be missing at run time.
TEST(ComponentRegistry, EngineRegistrationsSurviveStaticLinking) {
    // Registered in a file of the engine library that nothing else references.
    const eng::ComponentType* plain = eng::ComponentRegistry::FindTransformKind("Transform");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->transformKind);
    // Lookup by C++ type and by name must lead to the same entry, since writing starts from a live
    // object and reading from a name.
    EXPECT_EQ(eng::ComponentRegistry::FindType(typeid(eng::Transform)), plain);
    EXPECT_TRUE(static_cast<bool>(Player::cloner()));
}

}  // namespace

TEST(EngineComponents, PhysicsAndMediaComponentsCanBeNamedInTemplates) {
    // Uses EXPECT in the loop, so one run lists every missing name instead of stopping at the
    // first.
    for (const char* type : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshRenderer", "Light",
                             "TextMesh", "ParticleSystem", "AudioSource", "Camera", "Image", "Text", "Button"})
        EXPECT_NE(eng::ComponentRegistry::Find(type), nullptr) << type;
}
