// What each call moment may do to the tree: every hook (and a scene builder, a button handler and
// a timed task) performs every structural action once, then the world runs on and is checked.
// Cases that once freed memory still in use or left the tree inconsistent:
//   Destroyed × Create                       a child made under a dying object outlived it
//   DisabledByDestroy|Destroyed × AddComponent  the component list grew while being walked
//   Frame × DestroyThenReparent              the moved child kept its destroy mark for ever
//   Frame|Disabled|Destroyed × StopTask      a task local's destructor started tasks mid-loop
//   Frame|Task × LoadScene                   the immediate load freed lists and the running task
//   SceneBuild × Activate                    a survivor's children were never created
//   any × CloneUnderItself                   Clone(x, x) recursed without end
//   Created × StartTask                      a task started in OnCreated was refused

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/ui/Button.h"
#include "support/HeadlessWorld.h"

using engine::Ref;
using engine::SceneObject;
using engine::Task;

namespace {

enum class Moment {
  SceneBuild,  // inside the builder of a later scene, acting on a survivor
  Created,
  Enabled,
  Disabled,           // the host is deactivated
  DisabledByDestroy,  // the host is destroyed
  FirstRun,
  Frame,
  PhysicsStep,
  LateFrame,
  TriggerEntered,
  Destroyed,
  Button,
  Task,
};

enum class Action {
  Create,               // a new object under the host
  CloneTemplate,        // a template's copy under the host
  CloneUnderItself,     // Clone(host, host)
  AddComponent,         // to the host
  RemoveComponent,      // one of the host's
  ReparentChild,        // the host's child moves to another root
  AdoptObject,          // another root moves under the host
  Activate,             // the host's inactive child, which has a child of its own
  Deactivate,           // the host itself
  Destroy,              // the host itself
  DestroyThenReparent,  // the host, then its child moves to another root
  LoadScene,            // through the engine's immediate load
  StartTask,
  StopTask,  // a task whose local, when destroyed, starts tasks on another component
};

const char* Name(Moment m) {
  static const char* names[] = {"SceneBuild", "Created", "Enabled",     "Disabled",  "DisabledByDestroy",
                                "FirstRun",   "Frame",   "PhysicsStep", "LateFrame", "TriggerEntered",
                                "Destroyed",  "Button",  "Task"};
  return names[static_cast<int>(m)];
}
const char* Name(Action a) {
  static const char* names[] = {"Create",          "CloneTemplate", "CloneUnderItself",    "AddComponent",
                                "RemoveComponent", "ReparentChild", "AdoptObject",         "Activate",
                                "Deactivate",      "Destroy",       "DestroyThenReparent", "LoadScene",
                                "StartTask",       "StopTask"};
  return names[static_cast<int>(a)];
}

// The life of every Recorder, kept outside it so that it can be checked after it is freed.
struct Life {
  std::string label;
  bool created = false, enabled = false, firstRun = false, destroyed = false, freed = false;
};
std::vector<Life> g_lives;
std::vector<std::string> g_violations;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string label) : id_(NewLife(std::move(label))) {}
  Recorder(const Recorder& o) : Component(o), id_(NewLife(g_lives[o.id_].label + "'")) {}
  ~Recorder() override { g_lives[id_].freed = true; }

 protected:
  void OnCreated() override { Check(!life().created, "created twice"), life().created = true; }
  void OnEnabled() override {
    Check(life().created && !life().enabled && !life().destroyed, "enabled out of turn");
    life().enabled = true;
  }
  void OnDisabled() override {
    Check(life().enabled, "disabled while not enabled");
    life().enabled = false;
  }
  void OnFirstRun() override {
    Check(life().created && !life().firstRun, "first run out of turn");
    life().firstRun = true;
  }
  void OnFrame() override { Check(life().enabled && life().firstRun, "frame while not running"); }
  void OnDestroyed() override {
    Check(life().created && !life().enabled && !life().destroyed, "destroyed out of turn");
    life().destroyed = true;
  }

 private:
  static std::size_t NewLife(std::string label) {
    g_lives.push_back(Life{std::move(label)});
    return g_lives.size() - 1;
  }
  Life& life() { return g_lives[id_]; }
  void Check(bool ok, const char* what) {
    if (!ok) g_violations.push_back(life().label + ": " + what);
  }
  std::size_t id_;
};

// Holds tasks started by other components' task locals as they end.
class Echoer : public engine::Component {
 public:
  Task Echo() {
    for (;;) co_await engine::WaitNextFrame();
  }
  void StartEchoes() {
    // Enough to make the scheduler's task list grow past any capacity it had.
    for (int i = 0; i < 40; ++i) StartTask("Echo", Echo());
  }
};

struct Scenario {
  Moment moment{};
  Action action{};
  bool done = false;
  int spins = 0;
  int childCountAtAct = -1;
  Ref<SceneObject> host, kid, sleeper, elsewhere, scenery, made;
  Ref<engine::Component> hostRecorder, madeComponent;
  Ref<Echoer> echoer;
  Ref<engine::BoxCollider> collider;
};

// Starts tasks on the echoer when the coroutine frame holding it is destroyed (in the rows that
// stop tasks).
struct EchoOnExit {
  explicit EchoOnExit(Scenario* s) : scenario(s) {}
  ~EchoOnExit() {
    if (Echoer* e = scenario->echoer.get(); e && scenario->action == Action::StopTask) e->StartEchoes();
  }
  Scenario* scenario;
};

class Actor : public engine::Component {
 public:
  explicit Actor(Scenario* s) : s_(s) {}
  Actor(const Actor&) = default;

  // Performs the scenario's action if this is its moment and it has not run yet.
  void Maybe(Moment m) {
    if (s_->moment != m || s_->done) return;
    s_->done = true;
    Act();
  }

 protected:
  void OnCreated() override { Maybe(Moment::Created); }
  void OnEnabled() override {
    if (!IsTaskRunning("Holder")) StartTask("Holder", Holder(s_));
    Maybe(Moment::Enabled);
  }
  void OnDisabled() override { Maybe(isMarkedForDestroy() ? Moment::DisabledByDestroy : Moment::Disabled); }
  void OnFirstRun() override {
    if (s_->moment == Moment::Task) StartTask("Act", ActLater());
    Maybe(Moment::FirstRun);
  }
  void OnFrame() override { Maybe(Moment::Frame); }
  void OnPhysicsStep() override { Maybe(Moment::PhysicsStep); }
  void OnLateFrame() override { Maybe(Moment::LateFrame); }
  void OnTriggerEntered(const engine::Collider&) override { Maybe(Moment::TriggerEntered); }
  void OnDestroyed() override { Maybe(Moment::Destroyed); }

 private:
  static Task Holder(Scenario* s) {
    EchoOnExit echo(s);
    for (;;) co_await engine::WaitNextFrame();
  }
  Task ActLater() {
    co_await engine::WaitNextFrame();
    Maybe(Moment::Task);
    co_await engine::WaitNextFrame();
  }
  Task Spin() {
    for (;;) {
      ++s_->spins;
      co_await engine::WaitNextFrame();
    }
  }
  void Act();

  Scenario* s_;
};

void Actor::Act() {
  Scenario& s = *s_;
  SceneObject& self = sceneObject();
  s.childCountAtAct = self.transform().childCount();
  switch (s.action) {
    case Action::Create: {
      SceneObject* smoke = SceneObject::Create("Smoke", &self);
      smoke->AddComponent<Recorder>("smoke");
      s.made = smoke;
      break;
    }
    case Action::CloneTemplate:
      s.made = SceneObject::Clone(*engine::Resources::Load("Things/Smoke"), &self);
      break;
    case Action::CloneUnderItself:
      s.made = SceneObject::Clone(self, &self);
      break;
    case Action::AddComponent:
      s.madeComponent = self.AddComponent<Recorder>("added");
      break;
    case Action::RemoveComponent:
      self.DestroyComponent(s.hostRecorder.get());
      break;
    case Action::ReparentChild:
      s.kid->transform().SetParent(&s.elsewhere->transform());
      break;
    case Action::AdoptObject:
      s.elsewhere->transform().SetParent(&self.transform());
      break;
    case Action::Activate:
      s.sleeper->SetActive(true);
      break;
    case Action::Deactivate:
      self.SetActive(false);
      break;
    case Action::Destroy:
      SceneObject::Destroy(&self);
      break;
    case Action::DestroyThenReparent:
      SceneObject::Destroy(&self);
      s.kid->transform().SetParent(&s.elsewhere->transform());
      break;
    case Action::LoadScene:
      engine::Engine::Current().LoadScene("Other");
      break;
    case Action::StartTask:
      StartTask("Spin", Spin());
      break;
    case Action::StopTask:
      StopTask("Holder");
      break;
  }
}

// Stands in for a physics back end: reports one trigger entry on the host in the second step.
class FakeTriggers : public engine::EngineSystem {
 public:
  explicit FakeTriggers(Scenario* s) : s_(s) {}
  void FixedStep(float) override {
    if (++steps_ != 2 || !s_->host || !s_->collider) return;
    engine::World::Current().DispatchTriggerEntered(*s_->host, *s_->collider);
  }

 private:
  Scenario* s_;
  int steps_ = 0;
};

// Stands in for the UI's pointer routing: clicks the host's button in the third input phase.
class FakeClicks : public engine::EngineSystem {
 public:
  explicit FakeClicks(Scenario* s) : s_(s) {}
  void PollInput() override {
    if (++frames_ != 3 || !s_->host) return;
    if (auto* b = s_->host->GetComponent<engine::ui::Button>()) b->Press();
  }

 private:
  Scenario* s_;
  int frames_ = 0;
};

struct Case {
  Moment moment;
  Action action;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << Name(c.moment) << " x " << Name(c.action);
}

class CallMomentTable : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    g_lives.clear();
    g_violations.clear();
    s.moment = GetParam().moment;
    s.action = GetParam().action;
    w.engine.AddSystem(std::make_unique<FakeTriggers>(&s));
    w.engine.AddSystem(std::make_unique<FakeClicks>(&s));
    w.engine.resources().RegisterPrefab("Things/Smoke",
                                        [](SceneObject& root) { root.AddComponent<Recorder>("template"); });
    w.engine.scenes().Register(0, "Stage", [this] { BuildStage(); });
    w.engine.scenes().Register(1, "Next", [this] {
      SceneObject::Create("NextThing")->AddComponent<Recorder>("next");
      if (s.moment == Moment::SceneBuild && s.host) Run();
    });
    w.engine.scenes().Register(2, "Other",
                               [] { SceneObject::Create("OtherThing")->AddComponent<Recorder>("other"); });
  }

  void BuildStage() {
    SceneObject* host = SceneObject::Create("Host");
    // Only the survivor that a later scene's builder acts on is kept across loads.
    if (s.moment == Moment::SceneBuild) host->KeepAcrossLoads();
    host->AddComponent<Actor>(&s);
    s.hostRecorder = host->AddComponent<Recorder>("host");
    auto* button = host->AddComponent<engine::ui::Button>();
    // Four components: a vector of them is full, so one more moves it.
    host->AddComponent<Recorder>("host too");
    Scenario* sp = &s;
    button->AddListener([sp] {
      if (sp->host)
        if (auto* a = sp->host->GetComponent<Actor>()) a->Maybe(Moment::Button);
    });
    SceneObject* kid = SceneObject::Create("Kid", host);
    kid->AddComponent<Recorder>("kid");
    SceneObject* sleeper = SceneObject::Create("Sleeper", host);
    sleeper->AddComponent<Recorder>("sleeper");
    SceneObject::Create("Dream", sleeper)->AddComponent<Recorder>("dream");
    sleeper->SetActive(false);
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    elsewhere->KeepAcrossLoads();
    elsewhere->AddComponent<Recorder>("elsewhere");
    s.echoer = elsewhere->AddComponent<Echoer>();
    s.collider = elsewhere->AddComponent<engine::BoxCollider>();
    s.scenery = SceneObject::Create("Scenery");
    s.scenery->AddComponent<Recorder>("scenery");
    s.host = host;
    s.kid = kid;
    s.sleeper = sleeper;
    s.elsewhere = elsewhere;
  }

  // Runs the action the way the acting component would, for the scene builder.
  void Run() {
    if (auto* a = s.host->GetComponent<Actor>()) a->Maybe(Moment::SceneBuild);
  }

  void Play() {
    w.engine.LoadScene(0);
    w.Frames(4);
    switch (s.moment) {
      case Moment::SceneBuild:
        w.engine.LoadScene(1);
        break;
      case Moment::Disabled:
        s.host->SetActive(false);
        break;
      case Moment::DisabledByDestroy:
      case Moment::Destroyed:
        SceneObject::Destroy(s.host.get());
        break;
      default:
        break;
    }
    w.Frames(4);
  }

  // What the moment and the action leave of the host.
  struct Outcome {
    bool destroyedByTest;  // the test itself destroyed the host at the moment
    bool hostGone;
    bool hostActive;
  };
  Outcome Judge() const {
    const Moment m = s.moment;
    const Action a = s.action;
    Outcome o{};
    o.destroyedByTest = m == Moment::DisabledByDestroy || m == Moment::Destroyed;
    const bool unloaded = a == Action::LoadScene && m != Moment::SceneBuild;
    o.hostGone = o.destroyedByTest || unloaded || a == Action::Destroy || a == Action::DestroyThenReparent;
    o.hostActive = !o.hostGone && m != Moment::Disabled && a != Action::Deactivate;
    return o;
  }

  void ExpectActionTookEffect(const Outcome& o) {
    switch (s.action) {
      case Action::Create:
      case Action::CloneTemplate:
      case Action::CloneUnderItself:
        ExpectMade(o);
        break;
      case Action::AddComponent:
        EXPECT_EQ(static_cast<bool>(s.madeComponent), !o.hostGone);
        break;
      case Action::RemoveComponent:
        EXPECT_FALSE(s.hostRecorder);
        break;
      case Action::ReparentChild:
      case Action::DestroyThenReparent:
      case Action::AdoptObject:
        ExpectMoved(o);
        break;
      case Action::Activate:
        if (s.sleeper) {
          EXPECT_TRUE(s.sleeper->activeSelf());
        }
        break;
      case Action::Deactivate:
        if (s.host) {
          EXPECT_FALSE(s.host->activeSelf());
        }
        break;
      case Action::Destroy:
        EXPECT_FALSE(s.kid);
        break;
      case Action::LoadScene:
        EXPECT_EQ(engine::Scenes::ActiveName(), "Other");
        EXPECT_NE(SceneObject::Find("OtherThing"), nullptr);
        EXPECT_FALSE(s.scenery);
        break;
      case Action::StartTask:
      case Action::StopTask:
        ExpectTasks(o);
        break;
    }
  }

  // Create and the clones: made under a dying object, it dies with it.
  void ExpectMade(const Outcome& o) {
    ASSERT_EQ(static_cast<bool>(s.made), !o.hostGone);
    if (!s.made) return;
    EXPECT_EQ(s.made->transform().parent(), &s.host->transform());
    if (s.action == Action::CloneUnderItself) {
      EXPECT_EQ(s.made->transform().childCount(), s.childCountAtAct) << "the copy holds a copy of itself";
    }
  }

  void ExpectMoved(const Outcome& o) {
    if (s.action == Action::AdoptObject) {
      ASSERT_EQ(static_cast<bool>(s.elsewhere), !o.destroyedByTest) << "moved into a dying object, it dies";
      if (s.elsewhere) {
        EXPECT_EQ(s.elsewhere->transform().parent(), &s.host->transform());
      }
      return;
    }
    // Moving a child out of a subtree marked for destruction saves it, until the subtree's own
    // destruction has begun; from then on the move is refused and the child goes too.
    ASSERT_EQ(static_cast<bool>(s.kid), !o.destroyedByTest);
    if (s.kid) {
      EXPECT_EQ(s.kid->transform().parent(), &s.elsewhere->transform());
    }
    if (o.destroyedByTest) {
      EXPECT_FALSE(w.log.errors.empty());
    }
  }

  void ExpectTasks(const Outcome& o) {
    Actor* actor = s.host ? s.host->GetComponent<Actor>() : nullptr;
    if (s.action == Action::StartTask) {
      EXPECT_EQ(actor && actor->IsTaskRunning("Spin"), o.hostActive);
      EXPECT_EQ(s.spins > 0, o.hostActive);
      return;
    }
    if (s.moment == Moment::Created) return;  // nothing to stop yet: the task starts when enabled
    EXPECT_FALSE(actor && actor->IsTaskRunning("Holder"));
    ASSERT_TRUE(s.echoer);
    // While the stage is being created the echoer, later in it, is not created yet: a task
    // cannot start on it then.
    EXPECT_EQ(s.echoer->IsTaskRunning("Echo"), s.moment != Moment::Enabled)
        << "tasks started by an ending task's local run";
  }

  Scenario s;  // outlives the world, whose teardown still ends tasks that read it
  testing_support::HeadlessWorld w;
};

void CollectReachable(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (engine::Transform* c : o.transform().children()) CollectReachable(c->sceneObject(), out);
}

// What holds after any frame has ended, whatever the hooks did during it.
void ExpectConsistentWorld(engine::World& world) {
  std::vector<SceneObject*> reachable;
  for (SceneObject* r : world.roots()) CollectReachable(*r, reachable);
  EXPECT_EQ(reachable.size(), world.objectCount()) << "objects outside the tree";
  for (SceneObject* o : reachable) {
    EXPECT_FALSE(o->isMarkedForDestroy()) << o->name() << " is marked but was not destroyed";
    for (auto& c : o->components())
      EXPECT_EQ(c->isEnabled(), o->activeInHierarchy())
          << engine::TypeNameOf(*c) << " on " << o->name() << (c->isEnabled() ? " enabled" : " not enabled");
  }
  for (const Life& l : g_lives)
    if (l.freed && l.created) {
      EXPECT_TRUE(l.destroyed) << l.label << " freed without OnDestroyed";
    }
  EXPECT_EQ(g_violations, std::vector<std::string>{});
}

TEST_P(CallMomentTable, TheTreeStaysWholeAndTheActionTakesEffect) {
  Play();
  ASSERT_TRUE(s.done) << "the moment never came";
  ExpectConsistentWorld(w.engine.world());
  const Outcome o = Judge();
  EXPECT_EQ(static_cast<bool>(s.host), !o.hostGone);
  ExpectActionTookEffect(o);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (int m = 0; m <= static_cast<int>(Moment::Task); ++m)
    for (int a = 0; a <= static_cast<int>(Action::StopTask); ++a)
      cases.push_back({static_cast<Moment>(m), static_cast<Action>(a)});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, CallMomentTable, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(Name(info.param.moment)) + "_" + Name(info.param.action);
                         });

}  // namespace
