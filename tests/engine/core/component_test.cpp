/*
 * Checks when the engine calls a component's lifecycle methods. Recorder appends each callback to
 * a shared list, stamped with the current frame count, and the tests compare that list with the
 * exact expected sequence. Work done before the first step is stamped 0, and callbacks inside the
 * first step are stamped 1. Destroy only marks an object; teardown comes at the end of the next
 * step, so the tests step the engine before they expect handles to be null.
 */
#include "engine/core/component.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// Records its lifecycle calls with the step they happened in.
struct Recorder : Component {
  // The list is borrowed, not owned, and must outlive the component. The name is a prefix that
  // tells several recorders apart.
  explicit Recorder(Calls* calls, std::string name = "") : m_calls(calls), m_name(std::move(name)) {}
  void Note(const char* what) {
    m_calls->push_back(m_name + what + "@" + std::to_string(Engine::Current().Time().frameCount));
  }
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update(float dt) override {
    EXPECT_FLOAT_EQ(dt, Clock::kStep);
    Note("update");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  Calls* m_calls;
  std::string m_name;
};

// Members are destroyed in reverse order of declaration, so the engine goes first. Swapping them
// would let recorders write into a destroyed list.
struct ComponentTest : ::testing::Test {
  Calls calls;  // outlives the engine, whose teardown still records
  Engine engine;
};

TEST_F(ComponentTest, LifecycleRunsInOrder) {
  Node* n = engine.CreateNode("N");
  auto* r = n->AddComponent<Recorder>(&calls);
  EXPECT_EQ(calls, (Calls{"awake@0", "enable@0"}));
  engine.Steps(2);
  r->SetEnabled(false);
  engine.Step();  // no update while disabled
  r->SetEnabled(true);
  n->Destroy();
  EXPECT_FALSE(r->IsDestroyed());
  engine.Step();  // still updated in the step it was destroyed in, then torn down at its end
  // Re-enabling in frame 3 gives no second start: Start runs once, while enable and disable come
  // in pairs.
  EXPECT_EQ(calls, (Calls{"awake@0", "enable@0", "start@1", "update@1", "update@2", "disable@2", "enable@3",
                          "update@4", "disable@4", "destroy@4"}));
}

TEST_F(ComponentTest, InactiveNodesDelayAwakeAndNeverDestroyWhatNeverWoke) {
  Node* n = engine.CreateNode("N");
  n->SetActive(false);
  n->AddComponent<Recorder>(&calls, "a:");
  engine.Step();
  EXPECT_TRUE(calls.empty());
  // The first activation brings the delayed Awake; the second gives only another OnEnable.
  n->SetActive(true);
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(calls, (Calls{"a:awake@1", "a:enable@1", "a:disable@1", "a:enable@1"}));

  // This node is destroyed without ever having been active, so its recorder gets no OnDestroy to
  // match an Awake that never ran.
  Node* never = engine.CreateNode("Never");
  never->SetActive(false);
  never->AddComponent<Recorder>(&calls, "b:");
  never->Destroy();
  engine.Step();
  EXPECT_EQ(calls.size(), 6u);  // a: started and updated in step 2; b: no call at all
  EXPECT_EQ(calls[4], "a:start@2");
}

TEST_F(ComponentTest, ComponentsAddedDuringAStepStartInTheNext) {
  struct Spawner : Component {
    Calls* calls = nullptr;
    // Without this flag a new Recorder would be added in every step, and the second step would log
    // another awake and enable.
    bool done = false;
    void Update(float) override {
      if (done) return;
      done = true;
      GetNode().AddComponent<Recorder>(calls);
    }
  };
  auto* s = engine.CreateNode("N")->AddComponent<Spawner>();
  s->calls = &calls;
  engine.Steps(2);
  EXPECT_EQ(calls, (Calls{"awake@1", "enable@1", "start@2", "update@2"}));
}

TEST_F(ComponentTest, DestroyingOnlyAComponentKeepsTheNode) {
  Node* n = engine.CreateNode("N");
  auto* r = n->AddComponent<Recorder>(&calls);
  // The raw pointer dangles once the step has torn the component down, so the later check goes
  // through this handle.
  const Handle<Component> h(r);
  r->Destroy();
  EXPECT_TRUE(r->IsDestroyed());
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);  // hidden at once
  engine.Step();
  EXPECT_TRUE(h.IsNull());
  EXPECT_EQ(n->ComponentCount(), 0u);
  EXPECT_EQ(engine.Find("N"), n);
  // Destroyed before its first step, the component still starts and updates in that step; only
  // then is it disabled and destroyed.
  EXPECT_EQ(calls, (Calls{"awake@0", "enable@0", "start@1", "update@1", "disable@1", "destroy@1"}));
}

TEST_F(ComponentTest, UpdateOrderSurvivesRemovalsInAnyOrder) {
  struct Counter : Component {
    int updates = 0;
    void Update(float) override { ++updates; }
  };
  std::vector<Counter*> counters;
  for (int i = 0; i < 5; ++i)
    counters.push_back(engine.CreateNode("N" + std::to_string(i))->AddComponent<Counter>());
  const Handle<Component> last(counters[4]);
  counters[0]->Destroy();
  engine.Step();  // the update list closes its gap here
  // Removing the last entry and a middle one in the same step, the later one first, leaves
  // counters 1 and 3 as the survivors. An entry skipped or run twice while the list closes up
  // would move their counts away from 5, one per step.
  counters[4]->GetNode().Destroy();
  counters[2]->Destroy();
  engine.Step();
  EXPECT_TRUE(last.IsNull());
  engine.Steps(3);
  EXPECT_EQ(counters[1]->updates, 5);
  EXPECT_EQ(counters[3]->updates, 5);
}

TEST_F(ComponentTest, ParentDeactivationReachesEveryComponentBelow) {
  Node* root = engine.CreateNode("Root");
  Node* child = root->CreateChild("Child");
  child->AddComponent<Recorder>(&calls, "c:");
  root->AddComponent<Recorder>(&calls, "r:");
  calls.clear();
  root->SetActive(false);
  // The child's recorder was added first, yet the parent's is disabled first: the order follows
  // the tree, not the order of adding.
  EXPECT_EQ(calls, (Calls{"r:disable@0", "c:disable@0"}));
}

// A component with nothing to do each step still starts, hears no Update until it asks again,
// and keeps its other callbacks.
TEST_F(ComponentTest, AComponentThatNeedsNoStepsStartsAndThenWaitsUntilAskedAgain) {
  struct Idle : Recorder {
    using Recorder::Recorder;
    void Awake() override {
      Recorder::Awake();
      // Called in Awake, before the first step, so the component gets its Start in step 1 but no
      // Update with it.
      SetUpdatesEveryStep(false);
    }
    void Wake() { SetUpdatesEveryStep(true); }
  };
  Node* n = engine.CreateNode("N");
  auto* idle = n->AddComponent<Idle>(&calls);
  engine.Steps(3);
  EXPECT_EQ(calls, (Calls{"awake@0", "enable@0", "start@1"}));
  idle->Wake();
  engine.Step();
  n->SetActive(false);
  n->SetActive(true);
  engine.Step();
  // Switching the node off and on neither repeats Start nor undoes the request for updates: step 5
  // still updates.
  EXPECT_EQ(calls, (Calls{"awake@0", "enable@0", "start@1", "update@4", "disable@4", "enable@4", "update@5"}));
}

}  // namespace
}  // namespace eng
