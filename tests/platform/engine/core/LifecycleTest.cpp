// Call moments, activation, destruction and survival across scene loads.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "platform/engine/ui/Button.h"
#include "support/HeadlessWorld.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Drives a headless engine through scene loads, clones, activation changes and destruction, and
// checks which component callbacks run and in what order. A Recorder appends to this shared log, a
// test triggers some change, and Take() hands the log back and empties it, so an expectation
// covers only what happened since the previous Take(). The log and Singleton's counters are
// process-wide, which is why SetUp resets them before each test. Creation and enabling show up at
// once, while first runs, frame calls, deferred loads and the removal of destroyed objects need a
// frame to run.
std::vector<std::string> g_events;

// Writes "<label>.<moment>" for every call moment it sees.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  // Cloning a scene object copies its components, and the label goes with the copy, so a clone's
  // events read the same as its source's.
  Recorder(const Recorder&) = default;

 protected:
  void OnCreated() override { g_events.push_back(label_ + ".Created"); }
  void OnEnabled() override { g_events.push_back(label_ + ".Enabled"); }
  void OnDisabled() override { g_events.push_back(label_ + ".Disabled"); }
  void OnFirstRun() override { g_events.push_back(label_ + ".FirstRun"); }
  void OnFrame() override { g_events.push_back(label_ + ".Frame"); }
  void OnLateFrame() override { g_events.push_back(label_ + ".Late"); }
  void OnDestroyed() override { g_events.push_back(label_ + ".Destroyed"); }

 private:
  std::string label_;
};

// A survivor like the game's services: kept across loads, and a later copy removes itself.
class Singleton : public engine::Component {
 public:
  // A Ref and not a raw pointer, so it reads as none once the component it names has been
  // destroyed.
  static inline Ref<Singleton> instance;
  static inline int enabledCount = 0;
  static inline int firstRuns = 0;
  static inline int claims = 0;

 protected:
  void OnCreated() override {
    // A later copy gets false here and leaves before the count. The survivors test builds this
    // component twice, yet claims ends at 1.
    if (!engine::ClaimSurvivor(*this, instance)) return;
    ++claims;
  }
  void OnEnabled() override { ++enabledCount; }
  void OnFirstRun() override { ++firstRuns; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    Singleton::instance = nullptr;
    Singleton::enabledCount = Singleton::firstRuns = Singleton::claims = 0;
  }
  testing_support::HeadlessWorld w;
};

// Returns the old log and leaves an empty one in a single step. Calling it without using the
// result throws away the events of a test's set-up.
std::vector<std::string> Take() {
  return std::exchange(g_events, {});
}

// Objects go depth first: B is a child of A, so b comes before c. A component gets Created and
// Enabled together before the next one gets either. In a frame the order turns round: all first
// runs, then all frame calls, then all late calls.
TEST_F(LifecycleTest, SceneLoadCreatesActiveObjectsInHierarchyOrderThenFirstRunsThenFrames) {
  w.engine.scenes().Register(0, "Test", [] {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    SceneObject::Create("B", a)->AddComponent<Recorder>("b");
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<Recorder>("h");
    // The Recorder is added while the object is still active, yet the load logs nothing for h. The
    // Created calls therefore wait until the scene's builder is done with the object.
    hidden->SetActive(false);
    SceneObject::Create("C")->AddComponent<Recorder>("c");
  });
  w.engine.LoadScene(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Created", "a1.Enabled", "a2.Created", "a2.Enabled",
                                              "b.Created", "b.Enabled", "c.Created", "c.Enabled"}));
  w.Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1.FirstRun", "a2.FirstRun", "b.FirstRun", "c.FirstRun",
                                              "a1.Frame", "a2.Frame", "b.Frame", "c.Frame", "a1.Late",
                                              "a2.Late", "b.Late", "c.Late"}));
  // The hidden object is created the first time it becomes active.
  SceneObject* hidden = nullptr;
  // Walks the roots because the object is inactive and a search by name would miss it.
  for (SceneObject* r : w.engine.world().roots())
    if (r->name() == "Hidden") hidden = r;
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(SceneObject::Find("Hidden"), nullptr) << "Find sees active objects only";
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"h.Created", "h.Enabled"}));
}

TEST_F(LifecycleTest, ReEnablingRunsEnabledAgainButNotCreatedOrFirstRun) {
  SceneObject* o = SceneObject::Create("O");
  o->AddComponent<Recorder>("o");
  w.Frames(1);
  // Drops Created, Enabled, FirstRun and the first frame's calls, so that any of them turning up
  // again below would fail the comparison.
  Take();
  o->SetActive(false);
  // A frame spent inactive. It must add nothing, so Disabled is followed directly by Enabled in
  // the expected list.
  w.Frames(1);
  o->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.Disabled", "o.Enabled", "o.Frame", "o.Late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  child->AddComponent<Recorder>("c");
  // With no scene being built, AddComponent has already run Created and Enabled by now. They are
  // discarded here, and neither Created nor a second Enabled may follow from the parent's switch
  // alone.
  Take();
  parent->SetActive(false);
  // activeInHierarchy depends on the ancestors too, while activeSelf is the object's own flag. The
  // child's flag stays true under an inactive parent, which is how it comes back when the parent
  // does.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Disabled", "c.Enabled"}));
}

TEST_F(LifecycleTest, CloneOfATemplateIsCreatedAtOnceAndNamedAfterIt) {
  w.engine.resources().RegisterPrefab("Things/Box", [](SceneObject& root) {
    root.AddComponent<Recorder>("root");
    SceneObject::Create("Lid", &root)->AddComponent<Recorder>("lid");
  });
  const engine::Prefab* prefab = engine::Resources::Load("Things/Box");
  ASSERT_NE(prefab, nullptr);
  // An unregistered path gives null, so callers must check the result before they dereference it
  // for Clone.
  EXPECT_EQ(engine::Resources::Load("Things/Nothing"), nullptr);
  SceneObject* a = SceneObject::Clone(*prefab);
  SceneObject* b = SceneObject::Clone(*prefab);
  // The name is the last part of the path with "(Clone)" added: "Things/Box" gives "Box(Clone)".
  EXPECT_EQ(a->name(), "Box(Clone)");
  EXPECT_NE(a, b);
  // The first clone is complete, root before lid, before the second begins. No frame has run yet,
  // so these calls came from Clone itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.Created", "root.Enabled", "lid.Created", "lid.Enabled",
                                              "root.Created", "root.Enabled", "lid.Created", "lid.Enabled"}));
  w.Frames(1);
  EXPECT_EQ(Take().front(), "root.FirstRun");
}

// Like the race scene's loader, which clones the race set-up when it is created.
class Loader : public engine::Component {
 protected:
  void OnCreated() override {
    g_events.push_back("loader.Created");
    // Clones in the middle of its own Created call. The prefab must be registered before a scene
    // with a Loader is loaded, since an unknown path gives null and this line dereferences the
    // result.
    SceneObject::Clone(*engine::Resources::Load("Misc/Race"));
  }
  void OnEnabled() override { g_events.push_back("loader.Enabled"); }
};

TEST_F(LifecycleTest, ACloneMadeWhileASceneIsCreatedIsCreatedAtOnceAndTheSceneKeepsItsOrder) {
  w.engine.resources().RegisterPrefab("Misc/Race",
                                      [](SceneObject& root) { root.AddComponent<Recorder>("race"); });
  w.engine.scenes().Register(0, "Track0", [] {
    SceneObject::Create("RaceLoader")->AddComponent<Loader>();
    SceneObject::Create("Road")->AddComponent<Recorder>("road");
  });
  w.engine.LoadScene(0);
  // The clone's calls nest inside the loader's: Created for the loader, both calls for race, then
  // Enabled for the loader. The road, built by the same scene, still waits for its turn and comes
  // last.
  EXPECT_EQ(Take(), (std::vector<std::string>{"loader.Created", "race.Created", "race.Enabled",
                                              "loader.Enabled", "road.Created", "road.Enabled"}));
  EXPECT_NE(SceneObject::Find("Race(Clone)"), nullptr);
}

TEST_F(LifecycleTest, CloneOfASceneObjectCopiesChildrenAndComponents) {
  SceneObject* src = SceneObject::Create("Item");
  src->SetTag("AvatarItem");
  src->transform().SetLocalPosition({1, 2, 3});
  src->AddComponent<Recorder>("item");
  // An inactive child shows that the copy takes over each child's own active flag and doesn't
  // switch everything on.
  SceneObject::Create("Icon", src)->SetActive(false);
  Take();
  SceneObject* copy = SceneObject::Clone(*src);
  EXPECT_EQ(copy->name(), "Item(Clone)");
  EXPECT_EQ(copy->tag(), "AvatarItem");
  EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  ASSERT_NE(copy->transform().Find("Icon"), nullptr);
  EXPECT_FALSE(copy->transform().Find("Icon")->sceneObject().activeSelf());
  EXPECT_NE(copy->GetComponent<Recorder>(), src->GetComponent<Recorder>());
  // The copy starts its own life: the source was created earlier, and still the new component gets
  // Created and Enabled. The source logs nothing, as cloning only reads it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"item.Created", "item.Enabled"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadAsNone) {
  SceneObject* o = SceneObject::Create("Doomed");
  SceneObject* child = SceneObject::Create("Child", o);
  auto* rec = child->AddComponent<Recorder>("child");
  // Only the parent is destroyed below, but the child and the child's component must go with it,
  // so a handle watches each of the three. The raw pointers are no longer usable after the next
  // frame.
  Ref<SceneObject> ref = o, childRef = child;
  Ref<Recorder> recRef = rec;
  w.Frames(1);
  Take();
  SceneObject::Destroy(o);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_EQ(SceneObject::Find("Doomed"), nullptr) << "a marked object is no longer found";
  w.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(ref, nullptr);
  // The component is disabled before it is destroyed, so clean-up in OnDisabled runs on this path
  // as well.
  EXPECT_EQ(Take(), (std::vector<std::string>{"child.Disabled", "child.Destroyed"}))
      << "a marked component gets no further frame";
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObjectAndItsOtherComponents) {
  SceneObject* o = SceneObject::Create("Chassis");
  auto* first = o->AddComponent<Recorder>("first");
  auto* second = o->AddComponent<Recorder>("second");
  Ref<Recorder> firstRef = first, secondRef = second;
  w.Frames(1);
  Take();
  o->DestroyComponent(first);
  // Both components have the same type, and the search returns the first that isn't marked. It
  // skips to second at once, although first stays in place until the frame ends.
  EXPECT_EQ(o->GetComponent<Recorder>(), second) << "a marked component is no longer found";
  w.Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(secondRef, second);
  ASSERT_EQ(o->components().size(), 1u);
  std::vector<std::string> events = Take();
  // Counts single events because second's frame calls are mixed into the same log. Exactly one
  // also rules out a second OnDestroyed.
  EXPECT_EQ(std::count(events.begin(), events.end(), "first.Destroyed"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "second.Frame"), 1);
  // The survivor can still be copied: its copier stayed with it.
  SceneObject* copy = SceneObject::Clone(*o);
  EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, AComponentAndItsObjectDestroyedInTheSameFrameGoOnce) {
  SceneObject* o = SceneObject::Create("Car");
  auto* rec = o->AddComponent<Recorder>("motion");
  w.Frames(1);
  Take();
  // The component is marked by itself and again through its object, so the removal could reach it
  // by two routes. The exact list below shows one Disabled and one Destroyed.
  o->DestroyComponent(rec);
  SceneObject::Destroy(o);
  w.Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"motion.Disabled", "motion.Destroyed"}));
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoadsAndTheirCopiesDestroyThemselves) {
  w.engine.scenes().Register(0, "Menu", [] {
    SceneObject::Create("Service")->AddComponent<Singleton>();
    SceneObject::Create("Panel")->AddComponent<Recorder>("panel");
  });
  w.engine.scenes().Register(1, "Track0", [] { SceneObject::Create("Road"); });
  w.engine.LoadScene(0);
  w.Frames(1);
  // Remembers which component claimed the handle first, to compare after two more loads.
  Ref<Singleton> first = Singleton::instance;
  Ref<SceneObject> panel = SceneObject::Find("Panel");
  ASSERT_TRUE(first);

  engine::Scenes::Load("Track0");
  EXPECT_EQ(engine::Scenes::ActiveName(), "Menu") << "a load takes effect between frames";
  w.Frames(1);
  EXPECT_EQ(engine::Scenes::ActiveIndex(), 1);
  EXPECT_FALSE(panel);
  EXPECT_TRUE(first);
  EXPECT_NE(SceneObject::Find("Service"), nullptr);

  // Builds a second Service while the first is still alive. The new Singleton loses the claim in
  // OnCreated and its object is removed.
  engine::Scenes::Load(0);
  // The first frame carries out the load. The second gives the duplicate the chance of a first
  // run, which it must not get.
  w.Frames(2);
  EXPECT_EQ(Singleton::instance, first);
  EXPECT_EQ(SceneObject::FindAll<Singleton>().size(), 1u);
  EXPECT_EQ(Singleton::enabledCount, 1) << "the duplicate got no when-enabled";
  EXPECT_EQ(Singleton::firstRuns, 1) << "the duplicate got no first run";
  EXPECT_EQ(Singleton::claims, 1) << "the duplicate stopped in OnCreated";
}

TEST_F(LifecycleTest, AStaticHandleToAnUnloadedSceneReadsAsNone) {
  // Static storage lets the builder below assign it without a capture, and lets it outlive the
  // scene whose component it points to.
  static Ref<Recorder> handle;
  w.engine.scenes().Register(0, "A", [] { handle = SceneObject::Create("X")->AddComponent<Recorder>("x"); });
  w.engine.scenes().Register(1, "B", [] {});
  w.engine.LoadScene(0);
  EXPECT_TRUE(handle);
  // Called from the test itself, LoadScene swaps the scenes before it returns, so the handle can
  // be checked without running a frame. A call from a button's handler is deferred instead.
  w.engine.LoadScene(1);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneIsAnErrorAndChangesNothing) {
  w.engine.scenes().Register(0, "Menu", [] { SceneObject::Create("Stay"); });
  w.engine.LoadScene(0);
  engine::Scenes::Load(7);
  engine::Scenes::Load("Nowhere");
  // Requested loads take effect during a frame, so one must run before the test can tell that
  // neither request did anything. The two errors are logged in the order of the calls.
  w.Frames(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Menu");
  EXPECT_NE(SceneObject::Find("Stay"), nullptr);
  EXPECT_EQ(w.log.errors,
            (std::vector<std::string>{"no scene with build index 7", "no scene named Nowhere"}));
}

TEST_F(LifecycleTest, AnEngineLoadFromGameCodeWaitsForTheFrameEndEvenBetweenFrames) {
  // A script's `press` clicks between frames; the handler must not pull its scene from under it.
  w.engine.scenes().Register(0, "Menu", [] {
    auto* button = SceneObject::Create("ButtonRace")->AddComponent<engine::ui::Button>();
    button->AddListener([] { engine::Engine::Current().LoadScene("Track0"); });
    // Listeners run in the order they were added, so this one uses the button after the load was
    // requested. Had the load happened at once, the captured pointer would refer to a destroyed
    // component.
    button->AddListener([button] { g_events.push_back(button->sceneObject().name() + " still here"); });
  });
  w.engine.scenes().Register(1, "Track0", [] { SceneObject::Create("Road"); });
  w.engine.LoadScene(0);
  SceneObject::Find("ButtonRace")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(Take(), (std::vector<std::string>{"ButtonRace still here"}));
  EXPECT_EQ(engine::Scenes::ActiveName(), "Menu");
  // The deferred load happens here. Up to this point the active scene is still Menu.
  w.Frames(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Track0");
}

TEST_F(LifecycleTest, FindsActiveObjectsByNameAndTagAcrossTheHierarchy) {
  SceneObject* root = SceneObject::Create("Waypoints Container");
  for (int i = 0; i < 3; ++i) SceneObject::Create("Waypoint " + std::to_string(i), root)->SetTag("waypoint");
  // Switches off "Waypoint 1". The tag search then finds waypoints 0 and 2, so its count is 2,
  // while the child keeps its place at index 1.
  root->transform().GetChild(1).sceneObject().SetActive(false);
  EXPECT_EQ(SceneObject::Find("Waypoint 2"), &root->transform().GetChild(2).sceneObject());
  EXPECT_EQ(SceneObject::FindAllWithTag("waypoint").size(), 2u);
  EXPECT_EQ(root->transform().Find("Waypoint 1"), &root->transform().GetChild(1))
      << "paths see inactive children";
}

// Stands for game code that fails in a frame call, with an exception type from the standard
// library.
class Thrower : public engine::Component {
 protected:
  void OnFrame() override { throw std::out_of_range("index 9 out of range"); }
};

TEST_F(LifecycleTest, AFailingCallMomentIsLoggedAndTheFrameGoesOn) {
  SceneObject::Create("Bad")->AddComponent<Thrower>();
  // Created after the failing object, so its frame call comes later. Seeing it in the log proves
  // that the exception didn't end the pass over the components.
  SceneObject::Create("Good")->AddComponent<Recorder>("good");
  w.Frames(1);
  // Stops the test unless there is exactly one error, as the next line reads the first entry. That
  // line looks for a substring, so it holds whatever text surrounds the message.
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_NE(w.log.errors[0].find("index 9 out of range"), std::string::npos);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "good.Frame"), g_events.end());
}

}  // namespace
