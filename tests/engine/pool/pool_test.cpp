/*
 * Takes pooled nodes through their lives: built and parked under an inactive "[Pools]" node,
 * spawned under a parent or at the root, recycled, and spawned again. Each test starts with a
 * "Color" pool of three copies made by BuildBubble, whose Behaviour counts its callbacks to tell
 * reuse from a new build. Several tests lean on the last in, first out order: a node recycled and
 * spawned again straight away is the same object in a new life. Handles go stale at that next
 * spawn, not at the recycle.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"

namespace eng {
namespace {

// A bubble-like template: a root with a behaviour and an "Avatar" child.
struct Behaviour : Component, Poolable {
  // The counters are not reset between lives, so awakes staying at 1 while spawns climbs proves
  // that a copy was reused and not rebuilt.
  int awakes = 0, spawns = 0, recycles = 0, ticks = 0, calls = 0;
  int hp = 2;
  void Awake() override { ++awakes; }
  void OnSpawn() override {
    ++spawns;
    // The component object outlives a recycle, so its own state has to be put back here; a test
    // sets hp to 0 and expects 2 in the next life.
    hp = 2;
  }
  void OnRecycle() override { ++recycles; }
  // Has no end of its own, so it stops only when something stops it; that makes it a probe for
  // whether Recycle ends running routines.
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

void BuildBubble(Node& root) {
  root.AddComponent<Behaviour>();
  // Unlike the usual scale of 1, so a reset to the template can be told from a reset to plain
  // defaults.
  root.SetLocalScale(0.5f);
  root.CreateChild("Avatar");
}

struct PoolTest : ::testing::Test {
  // Has to be declared first: members are initialised in order, and board is created from the
  // engine.
  Engine engine;
  Node* board = engine.CreateNode("Board");
  PoolSystem& pools = Pools();
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its pool.
  void SetUp() override { ASSERT_TRUE(pools.CreatePool("Color", 3, BuildBubble)); }
};

TEST_F(PoolTest, APoolIsBuiltParkedAndSpawnsUnderTheParent) {
  EXPECT_EQ(pools.ParkedCount("Color"), 3);
  Node* holder = engine.Find("[Pools]");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->ActiveSelf());

  Node* bubble = pools.Spawn("Color", board, {30.0f, -60.0f});
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->Parent(), board);
  EXPECT_TRUE(bubble->ActiveInHierarchy());
  EXPECT_EQ(bubble->Name(), "Color");
  EXPECT_EQ(bubble->LocalPosition(), (Vec2{30.0f, -60.0f}));
  EXPECT_EQ(bubble->LocalScale(), (Vec2{0.5f, 0.5f}));  // the template's
  auto* behaviour = bubble->GetComponent<Behaviour>();
  EXPECT_EQ(behaviour->awakes, 1);
  EXPECT_EQ(behaviour->spawns, 1);
  EXPECT_EQ(pools.ParkedCount("Color"), 2);

  Node* atRoot = pools.Spawn("Color");
  EXPECT_EQ(atRoot->Parent(), nullptr);
  // The first copy, also called Color, is live under Board, yet the engine's Find must return the
  // one at the root.
  EXPECT_EQ(engine.Find("Color"), atRoot);
}

TEST_F(PoolTest, ARecycledObjectComesBackFullyResetInANewLife) {
  Node* bubble = pools.Spawn("Color", board);
  const Handle<Node> handle = bubble->GetHandle();
  auto* behaviour = bubble->GetComponent<Behaviour>();
  // Handles are taken to the node, a component and a child, because a new life has to cut off all
  // three and not just the root.
  const Handle<Behaviour> behaviourHandle(behaviour);
  Node* avatar = bubble->Find("Avatar");
  const Handle<Node> avatarHandle = avatar->GetHandle();

  // Its last outing: moved, renamed, turned, scaled, re-parented, with work still running on it
  // and its child.
  Node* elsewhere = engine.CreateNode("Elsewhere");
  bubble->SetParent(elsewhere);
  bubble->SetName("Hanging 3-4");
  bubble->SetLocalPosition({5.0f, 6.0f});
  bubble->SetLocalRotation(45.0f);
  bubble->SetLocalScale(3.0f);
  behaviour->hp = 0;
  LocalMoveTo(*bubble, {100.0f, 100.0f}, 1.0f);
  ScaleTo(*avatar, 2.0f, 1.0f);
  RoutineHandle tick = StartRoutine(*behaviour, behaviour->Tick());
  Invoke(*behaviour, "RecycleSelf", 0.5f, [behaviour] { ++behaviour->calls; });
  // Long enough for the routine and tweens to get going, yet far short of the 0.5 s after which
  // the Invoke would fire.
  engine.Steps(3);
  const int ticks = behaviour->ticks;

  EXPECT_TRUE(pools.Recycle(*bubble));
  EXPECT_TRUE(pools.IsParked(*bubble));
  EXPECT_FALSE(bubble->ActiveInHierarchy());
  EXPECT_EQ(behaviour->recycles, 1);
  EXPECT_FALSE(tick.IsRunning());
  EXPECT_FALSE(IsTweening(*bubble));
  EXPECT_FALSE(IsTweening(*avatar));
  EXPECT_FALSE(IsInvoking(*behaviour, "RecycleSelf"));
  // Taken in mid-tween: if the child's tween were still alive, the steps below would change this
  // value.
  const Vec2 avatarScale = avatar->LocalScale();
  // A full second, past the 0.5 s delay and as long as the tweens, so any work left alive would
  // show.
  engine.Steps(120);
  EXPECT_EQ(avatar->LocalScale(), avatarScale);
  EXPECT_EQ(behaviour->ticks, ticks);
  EXPECT_EQ(behaviour->calls, 0);
  // Parked, it is still the life those handles were taken in.
  EXPECT_EQ(handle.Get(), bubble);

  // The parked copies are taken last in, first out: the same object returns, but in a new life,
  // so what held on to its last one (the node, a component, a child) reads null.
  Node* again = pools.Spawn("Color", board);
  EXPECT_EQ(again, bubble);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(behaviourHandle.Get(), nullptr);
  EXPECT_EQ(avatarHandle.Get(), nullptr);
  EXPECT_NE(again->GetHandle(), handle);
  EXPECT_EQ(again->GetHandle().Get(), bubble);
  // The component is the same object, so a handle made from it now works, while the one from the
  // last life reads null.
  EXPECT_EQ(Handle<Behaviour>(behaviour).Get(), behaviour);
  EXPECT_TRUE(pools.IsPooled(*again));
  EXPECT_FALSE(pools.IsParked(*again));
  EXPECT_EQ(again->Parent(), board);
  EXPECT_EQ(again->Name(), "Color");
  EXPECT_EQ(again->LocalPosition(), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(again->LocalRotation(), 0.0f);
  EXPECT_EQ(again->LocalScale(), (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(behaviour->hp, 2);
  EXPECT_EQ(behaviour->spawns, 2);
  EXPECT_EQ(behaviour->awakes, 1);
  EXPECT_EQ(elsewhere->ChildCount(), 0u);
}

// Work begun in a new life belongs to it: recycling it again stops it, and a handle kept from
// the life before stays null through later ones.
TEST_F(PoolTest, EachLifeIsRecycledOnItsOwn) {
  Node* bubble = pools.Spawn("Color", board);
  const Handle<Node> first = bubble->GetHandle();
  ASSERT_TRUE(pools.Recycle(*bubble));
  // Relies on the last in, first out order: another copy here would make the handle checks below
  // meaningless.
  ASSERT_EQ(pools.Spawn("Color", board), bubble);
  const Handle<Node> second = bubble->GetHandle();
  LocalMoveTo(*bubble, {100.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(IsTweening(*bubble));
  EXPECT_TRUE(pools.Recycle(*bubble));
  EXPECT_TRUE(pools.IsParked(*bubble));
  EXPECT_FALSE(IsTweening(*bubble));
  ASSERT_EQ(pools.Spawn("Color", board), bubble);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(pools.ParkedCount("Color"), 2);
}

TEST_F(PoolTest, ACopyDestroyedWhileParkedIsNeverSpawned) {
  Node* bubble = pools.Spawn("Color", board);
  ASSERT_TRUE(pools.Recycle(*bubble));
  bubble->Destroy();  // still there until the end of the step
  // The destroyed copy was parked last and would be next in line, so Spawn has to pass over it and
  // take another.
  Node* next = pools.Spawn("Color", board);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, bubble);
  EXPECT_FALSE(next->IsDestroyed());
  // The node still exists until the step ends, so it can still hand out a handle; the step then
  // turns that handle null.
  const Handle<Node> gone = bubble->GetHandle();
  engine.Step();
  EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(PoolTest, GrowsWhenEmptyAndRefusesBadRequests) {
  LogCapture capture;
  // Three copies are parked, so the fourth spawn finds the pool empty and makes it build one more.
  for (int i = 0; i < 4; ++i) ASSERT_NE(pools.Spawn("Color", board), nullptr);
  EXPECT_EQ(pools.BuiltCount("Color"), 4);
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Info, "pool Color grew to 4"));

  EXPECT_EQ(pools.Spawn("Iron", board), nullptr);
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "no pool named Iron"));
  EXPECT_FALSE(pools.CreatePool("Color", 1, BuildBubble));

  // Recycling twice parks once; recycling what is not pooled destroys it.
  Node* bubble = board->Child(0);
  pools.Recycle(*bubble);
  pools.Recycle(*bubble);
  // All four copies were out and one came back; parking it twice would give 2 and could later hand
  // the same node to two callers.
  EXPECT_EQ(pools.ParkedCount("Color"), 1);
  Node* stray = engine.CreateNode("Stray");
  const Handle<Node> strayHandle = stray->GetHandle();
  EXPECT_FALSE(pools.Recycle(*stray));
  // Destruction is completed by the end of the step, so the handle can be checked only after one.
  engine.Step();
  EXPECT_TRUE(strayHandle.IsNull());
}

TEST_F(PoolTest, PoolsBelongToTheSceneAndAreClearedWhenItUnloads) {
  engine.RegisterScene("Next", [](Engine&, Node&) {});
  Node* out = pools.Spawn("Color", board);
  const Handle<Node> outHandle = out->GetHandle();
  // Both handles must be taken before the scene changes, since the nodes are gone afterwards and
  // only a handle can still be asked.
  const Handle<Node> parked = engine.Find("[Pools]")->Child(0)->GetHandle();
  engine.LoadScene("Next");
  EXPECT_TRUE(outHandle.IsNull());
  EXPECT_TRUE(parked.IsNull());
  EXPECT_FALSE(pools.HasPool("Color"));
  LogCapture capture;
  EXPECT_EQ(Spawn("Color"), nullptr);
  // CreatePool refuses a name already in use, so success here also shows that the old pool is
  // gone.
  ASSERT_TRUE(pools.CreatePool("Color", 1, BuildBubble));
  EXPECT_NE(Spawn("Color"), nullptr);
}

}  // namespace
}  // namespace eng
