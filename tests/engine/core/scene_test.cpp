/*
 * Steps objects, scenes and the application through a headless harness and checks which lifecycle
 * callbacks ran and in what order. Behaviours write lines such as "x.Awake" through a global
 * pointer into the fixture's log. A typical test builds objects or registers scene builders, runs
 * frames, then compares the log or looks objects up. Tests that care about one step clear the log
 * just before it, so earlier callbacks do not count. Loads and destroys take effect while frames
 * run, so checks made before a frame see the old state.
 */
#include "engine/core/scene.h"
#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Behaviour;
using engine::LoadSceneMode;
using engine::Object;
using engine::Scene;
using engine::Scenes;
using engine::testing::Harness;

// Global because behaviours are built inside AddComponent and know nothing of the fixture. It
// points at the running test's log between SetUp and TearDown and is null otherwise.
std::vector<std::string>* journal = nullptr;

// Drops the line when no test is listening, so a callback that comes after TearDown writes
// nowhere.
void Note(const std::string& what) {
    if (journal)
        journal->push_back(what);
}

// Logs each callback as "<id>.<callback>"; OnApplicationQuit is shortened to "Quit". Derived
// behaviours that override a callback call the base version first, so that the line is still
// logged.
struct Lifecycle : Behaviour {
    std::string id;
    explicit Lifecycle(std::string name) : id(std::move(name)) {}
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
    void OnApplicationQuit() override { Note(id + ".Quit"); }
};

// SetUp and TearDown bracket the time in which callbacks are logged.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    // Declared after log, so it is destroyed first, and by then TearDown has already cleared the
    // journal.
    Harness h;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    auto* o = Object::Create("x");
    o->AddComponent<Lifecycle>("x");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    h.RunFrames(2);
    // The frame run while the object is inactive adds no Update to the log.
    o->SetActive(false);
    h.RunFrames(1);
    // Activating again gives a second OnEnable but no second Awake or Start.
    o->SetActive(true);
    // Destroy only queues the object: it still gets the Update of the next frame, and OnDisable
    // and OnDestroy follow that Update.
    engine::Destroy(o);
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update",
                                             "x.Update", "x.OnDisable", "x.OnEnable", "x.Update",
                                             "x.OnDisable", "x.OnDestroy"}));
}

// The child is never switched off itself; the inactive parent alone holds back its callbacks.
TEST_F(SceneTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* parent = Object::Create("p");
    parent->SetActive(false);
    auto* child = Object::Create("c", parent);
    child->AddComponent<Lifecycle>("c");
    h.RunFrames(1);
    EXPECT_TRUE(log.empty());
    // Switching the parent on delivers the held-back Awake and OnEnable, and the frame after it
    // brings Start and the first Update.
    parent->SetActive(true);
    h.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

// Follows three scenes through a queued load, an additive load and a single load that replaces
// both earlier scenes.
TEST_F(SceneTest, LoadsApplyBetweenFramesAndSingleLoadsKeepSurvivors) {
    h.Register("Menu", [](Scene& s) {
        s.CreateObject("menuThing")->AddComponent<Lifecycle>("menu");
        auto* keep = s.CreateObject("keeper");
        keep->AddComponent<Lifecycle>("keep");
        // Marks the object to outlive the scene that made it, which the single load of "Play" puts
        // to the test.
        engine::DontDestroyOnLoad(keep);
    });
    h.Register("Play",
               [](Scene& s) { s.CreateObject("playThing")->AddComponent<Lifecycle>("play"); });
    h.Register("Extras",
               [](Scene& s) { s.CreateObject("extra")->AddComponent<Lifecycle>("extra"); });

    // Only queues the load: the operation is not done and the scene does not count as loaded until
    // a frame has run.
    auto op = Scenes::LoadAsync("Menu");
    EXPECT_FALSE(op->isDone);
    EXPECT_FALSE(Scenes::IsLoaded("Menu"));
    h.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Scenes::IsLoaded("Menu"));

    // The harness call returns a finished operation, so no RunFrames is needed after it. An
    // additive load leaves the loaded scenes in place and does not change the active one.
    auto additive = h.LoadScene("Extras", LoadSceneMode::Additive);
    EXPECT_TRUE(additive->isDone);
    EXPECT_TRUE(Scenes::IsLoaded("Menu"));
    EXPECT_TRUE(Scenes::IsLoaded("Extras"));
    EXPECT_EQ(Scenes::Active()->name(), "Menu");

    log.clear();
    // The default mode is a single load, which unloads "Extras" as well as "Menu".
    h.LoadScene("Play");
    EXPECT_FALSE(Scenes::IsLoaded("Menu"));
    EXPECT_FALSE(Scenes::IsLoaded("Extras"));
    EXPECT_NE(Object::Find("keeper"), nullptr);
    EXPECT_EQ(Object::Find("menuThing"), nullptr);
    // Destroyed objects must have been told so, the kept one must not, and the new scene has
    // already reached Start.
    EXPECT_NE(std::find(log.begin(), log.end(), "menu.OnDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "extra.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "keep.OnDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "play.Start"), log.end());
}

// A failed load still completes: isDone is set together with failed, and the error names the
// scene, so code waiting on isDone does not hang. RunFrames returning true shows that the
// application goes on.
TEST_F(SceneTest, UnknownSceneFailsWithoutCrashing) {
    auto op = h.LoadScene("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_NE(op->error.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(h.RunFrames(1));
}

// Empty behaviours that differ only by type. Other is never added to an object, which gives the
// lookup a type with no match.
struct Service : Behaviour {};
struct Other : Behaviour {};

// Scene "B" holds one inactive and one active Service, so a lookup shows both which scene it tries
// first and whether it skips inactive objects.
TEST_F(SceneTest, FindsPreferTheActiveSceneAndSkipInactiveObjects) {
    h.Register("A", [](Scene& s) { s.CreateObject("svcA")->AddComponent<Service>(); });
    h.Register("B", [](Scene& s) {
        auto* hidden = s.CreateObject("hidden");
        hidden->AddComponent<Service>();
        // Made before "child", so a search that did not skip inactive objects could come upon this
        // one first.
        hidden->SetActive(false);
        auto* root = s.CreateObject("root");
        auto* child = Object::Create("child", root);
        child->AddComponent<Service>();
        child->SetTag("AudioSource");
        Object::Create("grand", child)->SetTag("AudioSource");
    });
    h.LoadScene("A");
    h.LoadScene("B", LoadSceneMode::Additive);
    // "A" is still active after the additive load, so its Service wins until SetActive("B").
    EXPECT_EQ(engine::FindFirst<Service>()->object()->name(), "svcA");
    Scenes::SetActive("B");
    EXPECT_EQ(engine::FindFirst<Service>()->object()->name(), "child");
    EXPECT_EQ(engine::FindFirst<Other>(), nullptr);
    // FindAll covers both scenes: "svcA" and "child" make two, and "hidden" is left out.
    EXPECT_EQ(engine::FindAll<Service>().size(), 2u);
    // A name with slashes is followed as a path from a root down through its children.
    EXPECT_EQ(Object::Find("root/child/grand")->name(), "grand");
    EXPECT_EQ(Object::Find("hidden"), nullptr);
    EXPECT_EQ(Object::FindAllWithTag("AudioSource").size(), 2u);
    auto* root = Object::Find("root");
    // The root has no Service of its own, so the search has to go down to the child.
    EXPECT_EQ(root->GetComponentInChildren<Service>()->object()->name(), "child");
}

// A Ref turns false once its target is really gone, not when Destroy is called. Only the component
// is destroyed here, so the object can still be asked for it afterwards.
TEST_F(SceneTest, RefKnowsWhenItsComponentIsGone) {
    auto* o = Object::Create("x");
    engine::Ref<Lifecycle> ref = o->AddComponent<Lifecycle>("x");
    EXPECT_TRUE(ref);
    engine::Destroy(ref.get());
    EXPECT_TRUE(ref);  // until the end of the frame
    h.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Lifecycle>(), nullptr);
}

// Destroying a parent must also empty a Ref to its child, while a Ref to an unrelated object stays
// valid.
TEST_F(SceneTest, RefKnowsWhenItsObjectIsGone) {
    auto* parent = Object::Create("parent");
    engine::Ref<Object> child = Object::Create("child", parent);
    engine::Ref<Object> other = Object::Create("other");
    EXPECT_EQ(child.get(), parent->FindChild("child"));
    engine::Destroy(parent);  // the child goes with it
    h.RunFrames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(child.get(), nullptr);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->name(), "other");

    Scenes::Register("Next", [](Scene&) {});
    h.LoadScene("Next");  // a single load drops the objects of the scene before
    EXPECT_FALSE(other);
}

// The callback keeps answering false, so Quit leaves the application running and RunFrames returns
// true. ForceQuit goes ahead despite that answer: RunFrames returns false and the behaviours get
// their quit callback.
TEST_F(SceneTest, QuitCanBeRefusedThenForced) {
    Object::Create("x")->AddComponent<Lifecycle>("x");
    bool allow = false;
    engine::Application::AddWantsToQuit([&] { return allow; });
    engine::Application::Quit();
    EXPECT_TRUE(h.RunFrames(2));
    engine::Application::ForceQuit();
    EXPECT_FALSE(h.RunFrames(1));
    EXPECT_NE(std::find(log.begin(), log.end(), "x.Quit"), log.end());
}

TEST_F(SceneTest, TheHeadlessClipboardKeepsItsOwnText) {
    EXPECT_EQ(engine::Application::ClipboardText(), "");
    engine::Application::SetClipboardText("https://example.com/watch?v=a");
    EXPECT_EQ(engine::Application::ClipboardText(), "https://example.com/watch?v=a");
}

TEST_F(SceneTest, ReparentingKeepsOrderAndSiblingIndex) {
    auto* a = Object::Create("a");
    auto* b = Object::Create("b", a);
    auto* c = Object::Create("c", a);
    EXPECT_EQ(b->SiblingIndex(), 0);
    // Moves b behind c, so their indices swap: c becomes 0 and b becomes 1.
    b->SetAsLastSibling();
    EXPECT_EQ(c->SiblingIndex(), 0);
    EXPECT_EQ(b->SiblingIndex(), 1);
    // c is a child of a, so this would make a its own ancestor; a stays a root.
    a->SetParent(c);  // a loop is refused
    EXPECT_EQ(a->parent(), nullptr);
    c->SetParent(nullptr);
    EXPECT_EQ(a->children().size(), 1u);
    EXPECT_EQ(c->parent(), nullptr);
    a->transform.localPosition = {10, 20, 0};
    a->transform.localScale = {2, 2, 1};
    b->transform.localPosition = {1, 1, 0};
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 20 + 2 * 1 = 22.
    EXPECT_EQ(b->WorldPosition(), (engine::Vec3{12, 22, 0}));
    // Goes the other way to find the local position: (20 - 10) / 2 = 5 and (30 - 20) / 2 = 5.
    b->SetWorldPosition({20, 30, 0});
    EXPECT_EQ(b->transform.localPosition, (engine::Vec3{5, 5, 0}));
}

// Many objects destroyed in one frame leave every list they were in in one pass each; the
// survivors keep their order and their frames, and behaviours added afterwards still start.
TEST_F(SceneTest, DestroyingManyInOneFrameKeepsSurvivorsInOrder) {
    // Queues another object from inside OnDestroy, while the destroys of that frame are already
    // being carried out.
    struct DestroysAnother : Lifecycle {
        using Lifecycle::Lifecycle;
        Object* other = nullptr;
        void OnDestroy() override {
            Lifecycle::OnDestroy();
            engine::Destroy(other);
        }
    };
    auto* grid = Object::Create("grid");
    std::vector<Object*> roots, cells;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(Object::Create("r" + std::to_string(i)));
        roots.back()->AddComponent<Lifecycle>("r" + std::to_string(i));
        cells.push_back(Object::Create("c" + std::to_string(i), grid));
        cells.back()->AddComponent<Lifecycle>("c" + std::to_string(i));
    }
    auto* chain = roots[4]->AddComponent<DestroysAnother>("chain");
    // r5 is not destroyed by the test itself; it goes only because the behaviour on r4 asks for
    // it.
    chain->other = roots[5];
    // Uses up every Start before the log is cleared, so a later Start can only belong to a new
    // behaviour.
    h.RunFrames(1);
    log.clear();
    for (int i : {0, 2, 4})
        engine::Destroy(roots[static_cast<std::size_t>(i)]);
    for (int i : {1, 3})
        engine::Destroy(cells[static_cast<std::size_t>(i)]);
    // c0 is queued by itself and then again through its parent, yet it must get OnDestroy once.
    engine::Destroy(cells[0]);
    engine::Destroy(grid);  // a parent with a child queued before it
    h.RunFrames(1);
    auto names = [](const std::vector<std::shared_ptr<Object>>& list) {
        std::vector<std::string> out;
        for (auto& o : list)
            out.push_back(o->name());
        return out;
    };
    // r0, r2 and r4 were destroyed directly, r5 through the chain and grid with its cells, which
    // leaves r1 and r3 in their creation order.
    EXPECT_EQ(names(Scenes::Active()->roots()), (std::vector<std::string>{"r1", "r3"}));
    auto count = [&](const std::string& what) { return std::count(log.begin(), log.end(), what); };
    for (const char* id : {"r0", "r2", "r4", "chain", "r5", "c0", "c1", "c2", "c3", "c4", "c5"})
        EXPECT_EQ(count(std::string(id) + ".OnDestroy"), 1) << id;
    for (const char* id : {"r1", "r3"})
        EXPECT_EQ(count(std::string(id) + ".OnDestroy"), 0) << id;

    log.clear();
    Object::Create("late")->AddComponent<Lifecycle>("late");
    h.RunFrames(1);
    // The newcomer's Start comes before any Update of the frame, and its own Update comes after
    // those of the older survivors.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                             "r1.Update", "r3.Update", "late.Update"}));
}

// A scene unload tells every behaviour before any object goes: an OnDestroy may still use
// another object of the scene, whichever root it is on, and the scene's routines are all
// stopped. Roots an OnDestroy makes meanwhile go with the scene (they were left with a
// behaviour the next frame called).
TEST_F(SceneTest, AnUnloadTellsEveryBehaviourBeforeAnyObjectGoes) {
    // Holds a pointer to a peer on another root and reads it in OnDestroy, which works only if no
    // peer has been freed by then.
    struct Peer : Lifecycle {
        using Lifecycle::Lifecycle;
        Peer* other = nullptr;
        bool makesOne = false;
        bool ran = false;
        engine::RoutineHandle routine;
        // Loops forever, so its handle can report done only because something stopped it. The flag
        // is set after the first wait, which shows that the routine really ran.
        engine::Routine Run() {
            while (true) {
                co_await engine::NextFrame();
                ran = true;
            }
        }
        void Start() override { routine = StartRoutine(Run()); }
        void OnDestroy() override {
            Lifecycle::OnDestroy();
            // The peer is told too, and still there to be asked.
            Note(id + " sees " + other->id + (other->ran ? " ran" : ""));
            // Makes a new root in the middle of the unload, which must then be torn down as well.
            if (makesOne)
                Object::Create("late")->AddComponent<Lifecycle>("late");
        }
    };
    std::vector<Peer*> peers;
    h.Register("Grid", [&](Scene& s) {
        for (int i = 0; i < 4; ++i) {
            auto* root = s.CreateObject("r" + std::to_string(i));
            auto* child = Object::Create("c" + std::to_string(i), root);
            peers.push_back(child->AddComponent<Peer>("p" + std::to_string(i)));
        }
        // Pairs p0 with p3 and p1 with p2, so some peers are read before their own OnDestroy and
        // some after it.
        for (std::size_t i = 0; i < 4; ++i)
            peers[i]->other = peers[3 - i];
        peers[3]->makesOne = true;
    });
    h.Register("Empty", [](Scene&) {});
    h.LoadScene("Grid");
    // Gives every routine time to get past its first wait, which the " ran" in the expected lines
    // depends on.
    h.RunFrames(2);
    // The handles are copied out now because the peers are gone after the next load and can no
    // longer be read.
    std::vector<engine::RoutineHandle> routines;
    for (auto* p : peers)
        routines.push_back(p->routine);
    log.clear();
    h.LoadScene("Empty");
    // Peers are told in creation order, each with OnDisable directly before OnDestroy. The root
    // made by p3 wakes at once and is taken down last, without ever reaching Start.
    const std::vector<std::string> expected{
        "p0.OnDisable",   "p0.OnDestroy",   "p0 sees p3 ran", "p1.OnDisable",
        "p1.OnDestroy",   "p1 sees p2 ran", "p2.OnDisable",   "p2.OnDestroy",
        "p2 sees p1 ran", "p3.OnDisable",   "p3.OnDestroy",   "p3 sees p0 ran",
        "late.Awake",     "late.OnEnable",  "late.OnDisable", "late.OnDestroy"};
    EXPECT_EQ(log, expected);
    for (auto& r : routines)
        EXPECT_TRUE(r.done());
    EXPECT_EQ(Object::Find("late"), nullptr);
    log.clear();
    h.RunFrames(2);  // nothing of the old scene is called again
    EXPECT_TRUE(log.empty());
}

// Destroying in OnDestroy: a child its parent's OnDestroy destroys, and a root destroyed
// by the OnDestroy of an object going in the same frame, each go once.
TEST_F(SceneTest, DestroysQueuedByAnOnDestroyEachGoOnce) {
    // Destroys a list of targets from its own OnDestroy, after logging itself.
    struct Destroyer : Lifecycle {
        using Lifecycle::Lifecycle;
        std::vector<Object*> targets;
        void OnDestroy() override {
            Lifecycle::OnDestroy();
            for (auto* t : targets)
                engine::Destroy(t);
        }
    };
    auto* parent = Object::Create("parent");
    auto* child = Object::Create("child", parent);
    child->AddComponent<Lifecycle>("child");
    auto* other = Object::Create("other");
    other->AddComponent<Lifecycle>("other");
    auto* keep = Object::Create("keep");
    keep->AddComponent<Lifecycle>("keep");
    // One target is already going with its parent, the other is a root that nothing else destroys,
    // so both a repeated and a new request are covered.
    parent->AddComponent<Destroyer>("parent")->targets = {child, other};
    h.RunFrames(1);
    log.clear();
    engine::Destroy(parent);
    h.RunFrames(1);
    auto count = [&](const std::string& what) { return std::count(log.begin(), log.end(), what); };
    for (const char* id : {"parent", "child", "other"})
        EXPECT_EQ(count(std::string(id) + ".OnDestroy"), 1) << id;
    // Stops the test here if the count is wrong, since the next line reads the first root.
    ASSERT_EQ(Scenes::Active()->roots().size(), 1u);
    EXPECT_EQ(Scenes::Active()->roots()[0]->name(), "keep");
    log.clear();
    h.RunFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"keep.Update"});
}

}  // namespace
