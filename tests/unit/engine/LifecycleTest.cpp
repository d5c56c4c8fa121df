/*
 * Checks when the engine calls a behaviour's methods and in what order, through creation,
 * switching on and off, destruction, scene loads, fixed steps and coroutines. Most tests attach
 * small behaviours that append their name and the call to the shared list gCalls, run frames by
 * hand, and compare the list with the expected sequence. The fixture empties the list and resets
 * the player first, so each test starts without objects; several tests also clear the list midway
 * to look at one frame alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

std::vector<std::string> gCalls;

class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        gCalls.clear();
    }
    void TearDown() override { Player::Reset(); }
    // Runs one frame of 1/70 s. No frame runs by itself, so what a test sees between two calls
    // happened outside the frame loop.
    void Frame() { Player::Get().Frame(1.0f / 70.0f); }
};

// The scope holds Awake back until this function returns, so on an active object Awake and
// OnEnable are already in gCalls, under the right id, when the caller goes on. Without it Awake
// would be recorded as "r.Awake".
Recorder* AddRecorder(GameObject* go, const std::string& id) {
    Player::AwakeScope scope;  // set the id before Awake
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
}

}  // namespace

TEST_F(EngineTest, AwakeAndOnEnableOnCreationStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    AddRecorder(go, "a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this guard a new object would appear on each frame and add its calls to the
            // list.
            if (spawned) return;
            spawned = true;
            AddRecorder(GameObject::Create("late"), "late");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Frame();
    // Awake and OnEnable ran at once, inside the spawner's Update. Start and Update wait for the
    // next frame, although this frame was still running.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(EngineTest, DisabledParentDisablesChildrenAndWakesThemOnReturn) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->SetActive(false);
    AddRecorder(child, "c");
    EXPECT_TRUE(gCalls.empty()) << "an inactive object's scripts do not wake";
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frame();
    parent->SetActive(false);
    Frame();
    EXPECT_EQ(gCalls.back(), "c.OnDisable");
    // The one update comes from the frame before the parent was switched off; the frame after it
    // adds none.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "c.Update"), 1);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // The reference still counts as set right after Destroy, because the object goes at
            // the end of the frame.
            seenAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* victim = GameObject::Create("V");
    AddRecorder(victim, "v");
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    killer->victim = victim;
    // A Ref turns false once its object is destroyed, which can be tested safely; the raw pointer
    // victim must not be used after the frame.
    Ref<GameObject> watch(victim);
    Frame();
    EXPECT_TRUE(killer->seenAliveAfterDestroy);
    EXPECT_FALSE(watch) << "a destroyed object counts as absent";
    EXPECT_EQ(gCalls.back(), "v.OnDestroy");
    EXPECT_EQ(Player::Get().objectCount(), 1);
}

TEST_F(EngineTest, DestroyingAParentTakesItsChildren) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    Ref<GameObject> child(c);
    DestroyImmediate(p);
    EXPECT_FALSE(child);
    EXPECT_EQ(Player::Get().objectCount(), 0);
}

TEST_F(EngineTest, KeptObjectSurvivesASceneLoad) {
    // A builder stands for the content of a scene: loading the scene by name runs it to create the
    // objects.
    SceneManager::RegisterBuilder("Empty", [] { GameObject::Create("SceneThing"); });
    Ref<GameObject> kept(GameObject::Create("Kept"));
    Ref<GameObject> lost(GameObject::Create("Lost"));
    DontDestroyOnLoad(kept.get());
    SceneManager::LoadScene("Empty");
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_NE(GameObject::Find("SceneThing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Empty");
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::RegisterBuilder("Next", [] { GameObject::Create("NextThing"); });
    auto op = SceneManager::LoadSceneAsync("Next");
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("NextThing"), nullptr);
    bool completed = false;
    // Registered after the load has already reached 0.9, the callback still fires, because
    // completion comes with the activation.
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_NE(GameObject::Find("NextThing"), nullptr);
}

TEST_F(EngineTest, BackgroundLoadActivatesOnALaterFrameThanItReachesNineTenths) {
    SceneManager::RegisterBuilder("Next", [] {});
    auto op = SceneManager::LoadSceneAsync("Next");
    int frames = 0;
    float last = 0;
    // The limit of 10 frames keeps a load that never finishes from hanging the test. The variable
    // last keeps the progress of the latest frame on which the load was still not done.
    while (!op->isDone() && frames < 10) {
        Frame();
        ++frames;
        if (!op->isDone()) last = op->progress();
    }
    EXPECT_FLOAT_EQ(last, 0.9f);
    EXPECT_GE(frames, 3);
}

TEST_F(EngineTest, FixedStepsAtSeventyFramesASecond) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override {
            ++fixed;
            // Inside a fixed step deltaTime gives the fixed step of 0.02 s, not the 1/70 s of the
            // frame.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    for (int i = 0; i < 70; ++i) Frame();
    // 70 frames of 1/70 s make one second, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(c->fixed, 50);
    Time::SetTimeScale(0);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(c->fixed, 50) << "no fixed steps while time stands still";
    Time::SetTimeScale(1);
    Player::Get().Frame(2.0f);  // a long hitch runs at most a third of a second of steps
    // A third of a second holds 16 whole steps of 0.02 s; without the cap the 2 s frame would run
    // 100.
    EXPECT_EQ(c->fixed, 50 + 16);
}

TEST_F(EngineTest, FindByNameAndPathSkipsInactiveObjects) {
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("UIStart", root->transform());
    GameObject::Create("PlayBtn", panel->transform());
    EXPECT_NE(GameObject::Find("Canvas/UIStart/PlayBtn"), nullptr);
    EXPECT_EQ(root->transform()->Find("UIStart/PlayBtn")->Path(), "Canvas/UIStart/PlayBtn");
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("PlayBtn"), nullptr);
    EXPECT_NE(root->transform()->Find("UIStart/PlayBtn"), nullptr) << "Transform::Find sees inactive children";
}

TEST_F(EngineTest, AChildSwitchedOffInItsParentsOnDisableIsDisabledToo) {
    struct Closer : Behaviour {
        Ref<GameObject> content;
        // Switches off a child while its parent is in the middle of being switched off, so the
        // walk over the children meets an object whose own state has just changed. The leaf must
        // still get exactly one OnDisable.
        void OnDisable() override { content->SetActive(false); }
    };
    auto* panel = GameObject::Create("Panel");
    auto* content = GameObject::Create("Content");
    content->transform()->SetParent(panel->transform());
    auto* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(content->transform());
    AddRecorder(leaf, "leaf");
    panel->AddComponent<Closer>()->content = content;
    gCalls.clear();
    panel->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"leaf.OnDisable"}));
    // The closer left the content's own switch off, so without this line the leaf would stay
    // inactive when the panel comes back.
    content->SetActive(true);
    gCalls.clear();
    panel->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"leaf.OnEnable"}));
}

TEST_F(EngineTest, BehavioursThatComeAliveLaterStartOnceInTheOrderTheyWereAdded) {
    auto* go = GameObject::Create("A");
    Recorder* first = AddRecorder(go, "first");
    first->SetEnabled(false);
    AddRecorder(go, "second");
    Recorder* third = AddRecorder(go, "third");
    third->SetEnabled(false);
    third->SetEnabled(true);  // alive twice before its Start: it still starts once
    Recorder* gone = AddRecorder(go, "gone");
    DestroyImmediate(gone);  // gone before its Start: it never starts
    Frame();
    first->SetEnabled(true);
    AddRecorder(go, "fourth");
    // Drops the calls of the first frame, in which second and third had their turn to start.
    gCalls.clear();
    Frame();
    // Both late starters get their Start before any Update of the frame. In the updates first
    // leads again, since its place comes from when it was added, not from when it was enabled.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first.Start", "fourth.Start", "first.Update", "second.Update",
                                                "third.Update", "fourth.Update"}));
}

TEST_F(EngineTest, ActiveInHierarchyFollowsSwitchesAndReparenting) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    auto* c = GameObject::Create("C", b->transform());
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // Without a parent c depends on its own switch alone, which was never turned off, so it is
    // active again although a is not.
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    c->transform()->SetParent(off->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Still off through a; moving c away did not change b.
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
}

namespace {

// Classes with different sets of per-frame calls, to see that each is made in the order the
// behaviours were added, whichever calls the others have.
struct EveryCall : Behaviour {
    std::string id;
    void FixedUpdate() override { gCalls.push_back(id + ".Fixed"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".Late"); }
};
struct LateOnly : Behaviour {
    std::string id;
    void LateUpdate() override { gCalls.push_back(id + ".Late"); }
};
struct NoCalls : Behaviour {};
struct UpdateBase : Behaviour {
    std::string id;
    void Update() override { gCalls.push_back(id + ".Update"); }
};
struct UpdateFromBase : UpdateBase {};  // its Update is its base's

// The id is set after AddComponent has returned, which is early enough because these classes
// record nothing before the first frame. NoCalls has no id member, so the assignment must be
// compiled out for it.
template <class T>
T* AddNamed(const std::string& id) {
    auto* b = GameObject::Create(id)->AddComponent<T>();
    if constexpr (!std::is_same_v<T, NoCalls>) b->id = id;
    return b;
}

}  // namespace

TEST_F(EngineTest, FrameCallsGoInTheOrderBehavioursWereAddedWhateverCallsTheirClassesHave) {
    AddNamed<LateOnly>("a");
    AddNamed<NoCalls>("n");
    auto* b = AddNamed<EveryCall>("b");
    AddNamed<UpdateFromBase>("c");
    AddNamed<EveryCall>("d");
    Time::SetFixedDeltaTime(1.0f / 70.0f);  // one fixed step a frame
    Frame();
    // The frame finishes one kind of call for the whole set before the next kind: fixed steps,
    // then updates, then late updates. So a, added first, still comes after the updates of the
    // others.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Fixed", "d.Fixed", "b.Update", "c.Update", "d.Update",
                                                 "a.Late", "b.Late", "d.Late"}));

    // One goes and others come: the newcomers follow, and switched-off ones are passed by.
    Destroy(b->gameObject());
    // Destroy waits for the end of a frame, so this one runs to remove b before the newcomers are
    // added.
    Frame();
    AddNamed<LateOnly>("e");
    AddNamed<EveryCall>("f");
    GameObject::Find("c")->SetActive(false);
    gCalls.clear();
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"d.Fixed", "f.Fixed", "d.Update", "f.Update", "a.Late", "d.Late",
                                                 "e.Late", "f.Late"}));
}

namespace {

struct Logger : Behaviour {
    std::string id;
};

// Records its behaviour's id at the end of each of the next frames, as many as times says. The
// pointer is kept across the waits, so the behaviour must outlive the routine.
Routine EveryFrameEnd(Logger* self, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitForEndOfFrame();
        gCalls.push_back(self->id);
    }
}

// Starts a routine on the other behaviour from within the end-of-frame pass, to show whether that
// routine still gets its turn in the same pass.
Routine StartsAnother(Logger* self, Logger* other) {
    co_await WaitForEndOfFrame();
    gCalls.push_back(self->id);
    other->StartCoroutine(EveryFrameEnd(other, 1));
}

}  // namespace

TEST_F(EngineTest, RoutinesRunInTheOrderTheirBehavioursWereAddedNotTheOrderTheyStarted) {
    auto* x = AddNamed<Logger>("x");
    auto* y = AddNamed<Logger>("y");
    auto* z = AddNamed<Logger>("z");
    z->StartCoroutine(EveryFrameEnd(z, 2));
    x->StartCoroutine(EveryFrameEnd(x, 2));
    Frame();
    // z started its routine first, but x was added first and so runs first. Each routine has one
    // more turn left, which shows up in the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x", "z"}));

    // A routine started during the pass runs in it when its behaviour comes later than the one
    // the pass is at, and on the next frame when it comes earlier.
    gCalls.clear();
    x->StartCoroutine(StartsAnother(x, y));
    z->StartCoroutine(StartsAnother(z, x));
    Frame();
    // x appears twice, for its older routine and the new one, which starts y's in time for this
    // pass. z also runs twice, but the routine it starts on x has to wait because x has been
    // passed.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x", "x", "y", "z", "z"}));
    // y's routines all ended, so it waits as any other; z is not visited twice for it.
    gCalls.clear();
    z->StartCoroutine(StartsAnother(z, y));
    z->StartCoroutine(EveryFrameEnd(z, 2));
    Frame();
    // The x here is the routine z started in the last frame. Now z starts one on y, which was
    // already passed, so y is missing until the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x", "z", "z"}));
    gCalls.clear();
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"y", "z"}));
    gCalls.clear();
    // The routines have run out, so a further frame must record nothing.
    Frame();
    EXPECT_TRUE(gCalls.empty());
}
