/*
 * Checks when routines, coroutines owned by a component, resume and what ends them, and does the
 * same for delayed calls by name. Routines write notes stamped with the frame number into a log,
 * and a test steps the engine and compares the whole log, which fixes both order and time. A step
 * is 1/120 s, so 0.05 s is 6 steps. Alive counters inside the coroutine frames show that a stopped
 * routine is also freed. The last tests of routines cover scene changes and two engines living
 * side by side.
 */
#include "engine/routine/routine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"

namespace eng {
namespace {

struct Owner : Component {};

// The count is the current engine's, so a note made while another engine is current carries that
// engine's frame.
long long Frame() { return Engine::Current().Time().frameCount; }

// Counts live frames: a frame that is destroyed takes its Alive with it.
struct Alive {
  explicit Alive(int* counter) : count(counter) { ++*count; }
  ~Alive() { --*count; }
  // A copied Alive would be counted down without having been counted up.
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
  int* count;
};

using Log = std::vector<std::string>;

// An entry reads like "end@6": the text, then the frame in which it was noted.
void Note(Log* log, const std::string& what) { log->push_back(what + "@" + std::to_string(Frame())); }

Routine WaitThen(Log* log, float seconds) {
  Note(log, "begin");
  co_await Wait(seconds);
  Note(log, "end");
}

// The engine is declared first because the node and owner are made from it. It also outlives a
// test's local counters, so a routine holding an Alive must have ended before the test body does.
struct RoutineTest : ::testing::Test {
  Engine engine;
  Node* node = engine.CreateNode("Owner");
  Owner* owner = node->AddComponent<Owner>();
  Log log;
};

TEST_F(RoutineTest, WaitResumesAtTheFirstStepThatReachesItsTime) {
  struct Case {
    float seconds;
    const char* end;
  };
  // The step is the time times 120, rounded up: 0.02 s is 2.4 steps and ends at 3. Whole multiples
  // must end on their own step in spite of float rounding, and a wait of zero still takes one
  // step.
  for (const Case c : {Case{0.05f, "end@6"}, Case{0.0f, "end@1"}, Case{0.1f, "end@12"},
                       Case{1.0f / 120.0f, "end@1"}, Case{0.02f, "end@3"}, Case{1.0f, "end@120"}}) {
    // A new engine for each case starts the frame count at 0 again.
    Engine local;
    Owner* o = local.CreateNode("O")->AddComponent<Owner>();
    Log l;
    StartRoutine(*o, WaitThen(&l, c.seconds));
    local.Steps(130);
    EXPECT_EQ(l, (Log{"begin@0", c.end})) << c.seconds;
  }
}

Routine Chain(Log* log) {
  for (int i = 0; i < 4; ++i) {
    co_await Wait(0.05f);
    Note(log, "tick");
  }
}

TEST_F(RoutineTest, ChainedWaitsDoNotDrift) {
  StartRoutine(*owner, Chain(&log));
  engine.Steps(30);
  // If each wait came out one step late, the error would add up to 7, 14, 21 and 28.
  EXPECT_EQ(log, (Log{"tick@6", "tick@12", "tick@18", "tick@24"}));
}

TEST_F(RoutineTest, WaitFollowsTheTimeScaleAndWaitUnscaledDoesNot) {
  // At half speed a step adds 1/240 s of scaled time, so 0.05 s takes 12 steps, while the unscaled
  // wait still takes 6.
  engine.MutableTime().timeScale = 0.5f;
  StartRoutine(*owner, WaitThen(&log, 0.05f));
  // The log is a parameter and not a capture: parameters are copied into the coroutine frame,
  // whereas captures stay in the lambda object, which is gone after this statement.
  StartRoutine(*owner, [](Log* l) -> Routine {
    co_await WaitUnscaled(0.05f);
    Note(l, "unscaled");
  }(&log));
  engine.Steps(13);
  EXPECT_EQ(log, (Log{"begin@0", "unscaled@6", "end@12"}));
}

// Starts a routine from inside a step, in the Update phase.
struct StartsInUpdate : Component {
  Log* log = nullptr;
  long long at = 0;
  std::function<Routine()> make;
  void Update(float) override {
    // Comparing for equality starts the routine in one frame only; with >= it would start another
    // in each later frame.
    if (Frame() == at) StartRoutine(*this, make());
  }
};

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeInTheirPhases) {
  auto* starter = node->AddComponent<StartsInUpdate>();
  starter->at = 3;
  // The outer lambda may capture because the component keeps it. The inner one is the coroutine,
  // so it gets the log as a parameter.
  starter->make = [this] {
    return [](Log* l) -> Routine {
      Note(l, "start");
      co_await EndOfFrame();
      Note(l, "eof");  // same step, after the Routines phase
      co_await EndOfFrame();
      Note(l, "eof");  // already in the EndOfFrame pass: the next step's
      co_await NextFrame();
      Note(l, "next");
      co_await NextFrame();
      Note(l, "next");
    }(&log);
  };
  engine.Steps(8);
  EXPECT_EQ(log, (Log{"start@3", "eof@3", "eof@4", "next@5", "next@6"}));
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstSuspension) {
  RoutineHandle h = StartRoutine(*owner, WaitThen(&log, 0.5f));
  EXPECT_EQ(log, (Log{"begin@0"}));
  EXPECT_TRUE(h.IsRunning());
  RoutineHandle done = StartRoutine(*owner, [](Log* l) -> Routine {
    Note(l, "no wait");
    co_return;
  }(&log));
  // It ended inside StartRoutine without ever suspending, so its handle is already finished when
  // it is returned.
  EXPECT_FALSE(done.IsRunning());
  EXPECT_EQ(log.back(), "no wait@0");
}

Routine WaitUntilFlag(Log* log, const bool* flag) {
  // The condition reads the flag through a pointer, so the test can change it during the wait; the
  // flag has to outlive the routine.
  co_await Until([flag] { return *flag; });
  Note(log, "until");
}

TEST_F(RoutineTest, UntilGoesOnAtOnceWhenTrueElseAtTheStepItHolds) {
  bool flag = true;
  StartRoutine(*owner, WaitUntilFlag(&log, &flag));
  EXPECT_EQ(log, (Log{"until@0"}));

  flag = false;
  StartRoutine(*owner, WaitUntilFlag(&log, &flag));
  engine.Steps(4);
  flag = true;
  engine.Steps(2);
  // Steps 1 to 4 find the flag false. It is set between steps, so step 5 is the first that can see
  // it.
  EXPECT_EQ(log, (Log{"until@0", "until@5"}));
}

Routine SubStep(Log* log, int* alive, const char* name) {
  // This lives in the coroutine frame, so the count falls when the routine ends and also when it
  // is stopped halfway.
  Alive a(alive);
  Note(log, std::string(name) + " a");
  co_await Wait(0.05f);
  Note(log, std::string(name) + " b");
}

Routine Quick(Log* log) {
  Note(log, "quick");
  co_return;
}

Routine Steps(Log* log, int* alive) {
  Alive a(alive);
  Note(log, "1");
  co_await SubStep(log, alive, "2");
  co_await Quick(log);  // ends without waiting: the parent goes on in the same resumption
  Note(log, "3");
  co_await SubStep(log, alive, "4");
  Note(log, "5");
}

TEST_F(RoutineTest, AwaitedRoutinesRunAsNumberedSubSteps) {
  int alive = 0;
  StartRoutine(*owner, Steps(&log, &alive));
  // The parent and its first sub-step are both alive, since starting runs on into the awaited
  // routine.
  EXPECT_EQ(alive, 2);
  engine.Steps(20);
  // Step 6 ends sub-step 2, runs Quick, and carries the parent into sub-step 4 without losing a
  // frame; the second wait of 6 steps then ends at 12.
  EXPECT_EQ(log, (Log{"1@0", "2 a@0", "2 b@6", "quick@6", "3@6", "4 a@6", "4 b@12", "5@12"}));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndTheirFramesAreFreed) {
  int alive = 0;
  RoutineHandle stopped = StartRoutine(*owner, Steps(&log, &alive));
  Owner* other = engine.CreateNode("Other")->AddComponent<Owner>();
  RoutineHandle kept = StartRoutine(*other, WaitThen(&log, 0.1f));
  engine.Steps(2);
  EXPECT_EQ(alive, 2);  // the routine and its sub-step

  StopRoutine(stopped);
  EXPECT_TRUE(stopped.IsNull());
  // Stopping the parent frees the sub-step it was waiting for as well, at once and without a step.
  EXPECT_EQ(alive, 0);
  engine.Steps(20);
  EXPECT_EQ(log, (Log{"1@0", "2 a@0", "begin@0", "end@12"}));
  EXPECT_FALSE(kept.IsRunning());
  kept.Stop();  // a finished routine: nothing to do
}

TEST_F(RoutineTest, StopAllOnlyStopsThatOwner) {
  // The second owner sits on the same node, so this shows that routines belong to a component and
  // not to its node.
  Owner* other = node->AddComponent<Owner>();
  StartRoutine(*owner, WaitThen(&log, 0.05f));
  StartRoutine(*owner, WaitThen(&log, 0.05f));
  RoutineHandle kept = StartRoutine(*other, WaitThen(&log, 0.05f));
  StopAllRoutines(*owner);
  EXPECT_TRUE(kept.IsRunning());
  engine.Steps(6);
  EXPECT_EQ(log, (Log{"begin@0", "begin@0", "begin@0", "end@6"}));
}

TEST_F(RoutineTest, LeavingTheActiveHierarchyStopsForGood) {
  // Each case takes the owner out of the hierarchy another way, then puts it back before the
  // wait would have ended.
  struct Case {
    const char* name;
    std::function<void(Node&parent, Node&self, Owner&o)> off, on;
  };
  const std::vector<Case> cases = {
      {"own node", [](Node&, Node& n, Owner&) { n.SetActive(false); },
       [](Node&, Node& n, Owner&) { n.SetActive(true); }},
      {"parent node", [](Node& p, Node&, Owner&) { p.SetActive(false); },
       [](Node& p, Node&, Owner&) { p.SetActive(true); }},
      {"disabled owner, then node",
       [](Node&, Node& n, Owner& o) {
         // The owner is already disabled when its node goes inactive, and that must not keep the
         // routine from being stopped.
         o.SetEnabled(false);
         n.SetActive(false);
       },
       [](Node&, Node& n, Owner& o) {
         n.SetActive(true);
         o.SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    Engine local;
    Node* parent = local.CreateNode("Parent");
    Node* self = parent->CreateChild("Self");
    Owner* o = self->AddComponent<Owner>();
    int alive = 0;
    Log l;
    RoutineHandle h = StartRoutine(*o, Steps(&l, &alive));
    local.Steps(2);
    c.off(*parent, *self, *o);
    // No step is taken after leaving the hierarchy: the stop is immediate.
    EXPECT_FALSE(h.IsRunning()) << c.name;
    EXPECT_EQ(alive, 0) << c.name;
    c.on(*parent, *self, *o);
    // Twenty steps go well past step 6, where "2 b" would have been noted if coming back had
    // revived the routine.
    local.Steps(20);
    EXPECT_EQ(l, (Log{"1@0", "2 a@0"})) << c.name;
  }
}

TEST_F(RoutineTest, DisablingTheOwnerAloneKeepsItRunning) {
  StartRoutine(*owner, WaitThen(&log, 0.05f));
  // Unlike an inactive node, a disabled component keeps its routines, and their waits go on
  // counting.
  owner->SetEnabled(false);
  engine.Steps(6);
  EXPECT_EQ(log, (Log{"begin@0", "end@6"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  int alive = 0;
  RoutineHandle onNode = StartRoutine(*owner, Steps(&log, &alive));
  Owner* second = engine.CreateNode("Second")->AddComponent<Owner>();
  RoutineHandle onComponent = StartRoutine(*second, Steps(&log, &alive));
  engine.Steps(2);
  node->Destroy();
  // Here just the component is destroyed and its node stays, while the line above takes the owner
  // along with its node.
  second->Destroy();
  EXPECT_TRUE(onNode.IsRunning());  // destruction waits for the end of the step
  engine.Step();
  EXPECT_FALSE(onNode.IsRunning());
  EXPECT_FALSE(onComponent.IsRunning());
  EXPECT_EQ(alive, 0);
  engine.Steps(20);
  EXPECT_EQ(log.size(), 4u);  // the two starts only
}

TEST_F(RoutineTest, InactiveOwnersCannotStartRoutines) {
  node->SetActive(false);
  LogCapture capture;
  int alive = 0;
  RoutineHandle h = StartRoutine(*owner, Steps(&log, &alive));
  EXPECT_TRUE(h.IsNull());
  // Calling Steps creates the coroutine without running its body. StartRoutine refuses it, so
  // nothing is noted and no Alive is made.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Warning, "not active"));
}

struct SelfStopping : Component {
  Log* log = nullptr;
  RoutineHandle handle;
  Routine Run(bool viaNode) {
    // This first wait lets StartRoutine return and the test store the handle before Stop is called
    // on it.
    co_await NextFrame();
    Note(log, "before");
    if (viaNode) {
      GetNode().SetActive(false);
    } else {
      handle.Stop();
    }
    // Stopping can't cut off code that is running, so the body goes on until it next suspends.
    Note(log, "runs on to its next wait");
    co_await NextFrame();
    Note(log, "never");
  }
};

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  for (bool viaNode : {true, false}) {
    Engine local;
    auto* c = local.CreateNode("S")->AddComponent<SelfStopping>();
    Log l;
    c->log = &l;
    c->handle = StartRoutine(*c, c->Run(viaNode));
    local.Steps(5);
    EXPECT_EQ(l, (Log{"before@1", "runs on to its next wait@1"})) << viaNode;
    // The stopped routine is also gone from the system, not just silent.
    EXPECT_EQ(local.Service<RoutineSystem>().RunningCount(), 0u);
  }
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutineToEnd) {
  RoutineHandle slow = StartRoutine(*owner, WaitThen(&log, 0.1f));
  StartRoutine(*owner, [](Log* l, RoutineHandle h) -> Routine {
    co_await h;  // started after the slow one, so it sees it end in the same pass
    Note(l, "after slow");
  }(&log, slow));
  engine.Steps(15);
  EXPECT_EQ(log, (Log{"begin@0", "end@12", "after slow@12"}));
}

Routine Forever(int* alive) {
  // The loop has no end, so this count falls only when something destroys the frame.
  Alive a(alive);
  for (;;) co_await NextFrame();
}

TEST(RoutineLifetime, SceneUnloadStopsSceneRoutinesAndKeepsPersistentOnes) {
  // The counters are declared outside the engine's block because frames freed at its end still
  // write to them.
  int sceneAlive = 0;
  int keptAlive = 0;
  {
    Engine engine;
    engine.RegisterScene("A", [&](Engine&, Node& root) {
      StartRoutine(*root.CreateChild("Obj")->AddComponent<Owner>(), Forever(&sceneAlive));
    });
    engine.RegisterScene("B", [](Engine&, Node&) {});
    engine.LoadScene("A");
    Node* kept = engine.CreateNode("Kept");
    engine.DontDestroyOnLoad(*kept);
    StartRoutine(*kept->AddComponent<Owner>(), Forever(&keptAlive));
    engine.Steps(3);
    engine.LoadScene("B");
    // Checked before another step, so loading the scene must itself have stopped the old scene's
    // routine.
    EXPECT_EQ(sceneAlive, 0);
    EXPECT_EQ(keptAlive, 1);
    engine.Steps(3);
  }
  EXPECT_EQ(keptAlive, 0);  // the engine's end frees what still waits
}

// Two engines number their routines alike: a handle names its engine, so stopping one engine's
// routine, or asking whether it runs, never reaches the other's.
TEST(RoutineEngines, AHandleActsOnlyOnTheEngineThatStartedIt) {
  int firstAlive = 0;
  int secondAlive = 0;
  auto first = std::make_unique<Engine>();
  Owner* inFirst = first->CreateNode("A")->AddComponent<Owner>();
  RoutineHandle ofFirst = StartRoutine(*inFirst, Forever(&firstAlive));
  // Declared outside the block so that the handle outlives its engine and can be used after it.
  RoutineHandle ofSecond;
  {
    Engine second;  // current from here on
    Owner* inSecond = second.CreateNode("B")->AddComponent<Owner>();
    ofSecond = StartRoutine(*inSecond, Forever(&secondAlive));
    // The rest of the test depends on this: if the ids differed, a handle used on the wrong engine
    // would miss anyway and prove nothing.
    ASSERT_EQ(ofSecond.Id(), ofFirst.Id()) << "the same slot and generation in each engine";
    EXPECT_TRUE(ofFirst.IsRunning());
    EXPECT_TRUE(ofSecond.IsRunning());

    second.Service<RoutineSystem>().Stop(ofFirst);  // refused: not one of its routines
    EXPECT_TRUE(ofSecond.IsRunning());
    EXPECT_EQ(secondAlive, 1);

    // A stop through a copy shows in the original as well, because a handle refers to the routine
    // and doesn't hold it.
    RoutineHandle copy = ofFirst;
    copy.Stop();
    EXPECT_FALSE(ofFirst.IsRunning());
    EXPECT_EQ(firstAlive, 0);
    EXPECT_TRUE(ofSecond.IsRunning());
    EXPECT_EQ(secondAlive, 1);
    second.Steps(3);
    EXPECT_TRUE(ofSecond.IsRunning());

    // Started now by the first engine's component, a routine runs with the first engine, and
    // stops when that engine's node is deactivated.
    Log log;
    RoutineHandle later = StartRoutine(*inFirst, WaitThen(&log, 0.05f));
    EXPECT_EQ(later.EngineId(), first->Id());
    // The second engine's steps don't advance a wait that belongs to the first, so the log still
    // has just its "begin".
    second.Steps(10);
    EXPECT_EQ(log.size(), 1u);
    first->Steps(6);
    EXPECT_EQ(log.size(), 2u);
    RoutineHandle stopped = StartRoutine(*inFirst, Forever(&firstAlive));
    EXPECT_EQ(firstAlive, 1);
    inFirst->GetNode().SetActive(false);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(firstAlive, 0);
  }
  EXPECT_EQ(secondAlive, 0);
  EXPECT_FALSE(ofSecond.IsRunning()) << "its engine is gone";
  // With the engine gone there is nothing to stop, and the call just clears the handle.
  ofSecond.Stop();
  EXPECT_TRUE(ofSecond.IsNull());
}

// --- delayed calls

TEST_F(RoutineTest, InvokeFiresOnceAtItsStepAndCancelsByName) {
  Invoke(*owner, "Recycle", 0.5f, [this] { Note(&log, "recycle"); });
  Invoke(*owner, "Other", 0.05f, [this] { Note(&log, "other"); });
  Invoke(*owner, "Cancelled", 0.05f, [this] { Note(&log, "cancelled"); });
  EXPECT_TRUE(IsInvoking(*owner, "Cancelled"));
  CancelInvoke(*owner, "Cancelled");
  EXPECT_FALSE(IsInvoking(*owner, "Cancelled"));
  EXPECT_TRUE(IsInvoking(*owner, "Recycle"));
  // Seventy steps pass both due times, 6 and 60, so a cancelled or repeated call would show up in
  // the log.
  engine.Steps(70);
  EXPECT_EQ(log, (Log{"other@6", "recycle@60"}));
  EXPECT_FALSE(IsInvoking(*owner, "Recycle"));
}

TEST_F(RoutineTest, RepeatingCallsKeepTheirGridAndStopOnCancel) {
  InvokeRepeating(*owner, "Tick", 0.05f, 0.1f, [this] { Note(&log, "tick"); });
  engine.Steps(30);
  // Without a name this cancels the owner's calls altogether. The first tick came after 6 steps
  // and the rest 12 apart, so the next would have been at 42.
  CancelInvoke(*owner);
  engine.Steps(30);
  EXPECT_EQ(log, (Log{"tick@6", "tick@18", "tick@30"}));
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationButNotDestruction) {
  Invoke(*owner, "A", 0.05f, [this] { Note(&log, "a"); });
  // Deactivation ends routines for good, but a delayed call still fires at its step.
  node->SetActive(false);
  engine.Steps(6);
  EXPECT_EQ(log, (Log{"a@6"}));

  // The node is still inactive here, yet the call is accepted. It would be due at step 12, and the
  // destruction below takes effect before that.
  Invoke(*owner, "B", 0.05f, [this] { Note(&log, "b"); });
  node->Destroy();
  engine.Steps(10);
  EXPECT_EQ(log, (Log{"a@6"}));
}

TEST_F(RoutineTest, ACallMayScheduleAndCancelCalls) {
  Invoke(*owner, "First", 0.05f, [this] {
    Note(&log, "first");
    // Both calls are due in step 6. The first runs before the second and can still cancel it.
    CancelInvoke(*owner, "Second");
    // A zero delay set from inside a call waits for the next step, so a call that schedules itself
    // again can't loop within one step.
    Invoke(*owner, "Third", 0.0f, [this] { Note(&log, "third"); });
  });
  Invoke(*owner, "Second", 0.05f, [this] { Note(&log, "second"); });
  engine.Steps(10);
  EXPECT_EQ(log, (Log{"first@6", "third@7"}));
}

}  // namespace
}  // namespace eng
