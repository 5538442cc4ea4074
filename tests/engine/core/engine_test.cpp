#include "engine/core/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace eng {
namespace {

using Events = std::vector<std::string>;

struct Updates : Component {
  Events* events = nullptr;
  void Update(float) override { events->push_back("component update"); }
};

// Records every phase it runs in and every notification it gets.
struct Probe : System {
  Events* events = nullptr;
  void Step(Engine&, Phase phase) override {
    static const char* const kNames[] = {"input", "physics", "update", "routines", "tweens", "end of frame"};
    events->push_back(kNames[static_cast<int>(phase)]);
  }
  void OnComponentStopped(Component& c) override { events->push_back("stopped " + c.GetNode().Name()); }
  void OnSceneUnload() override { events->push_back("unload"); }
};

struct EngineTest : ::testing::Test {
  Events events;  // both outlive the engine, which still notifies while it tears down
  Probe probe;
  Engine engine;
  void SetUp() override { probe.events = &events; }
};

TEST_F(EngineTest, AStepRunsThePhasesInOrderAndAdvancesTheClock) {
  engine.AddSystem(probe);
  engine.CreateNode("N")->AddComponent<Updates>()->events = &events;
  engine.Step();
  EXPECT_EQ(events,
            (Events{"input", "physics", "component update", "update", "routines", "tweens", "end of frame"}));
  EXPECT_EQ(engine.Time().frameCount, 1);
  engine.MutableTime().timeScale = 0.5f;
  engine.Step();
  EXPECT_NEAR(engine.Time().time, 1.5 * Clock::kStep, 1e-9);
  EXPECT_NEAR(engine.Time().unscaledTime, 2.0 * Clock::kStep, 1e-9);
  engine.RemoveSystem(probe);
  events.clear();
  engine.Step();
  EXPECT_EQ(events, (Events{"component update"}));
}

TEST_F(EngineTest, SystemsHearOfComponentsThatStop) {
  engine.AddSystem(probe);
  Node* a = engine.CreateNode("A");
  a->AddComponent<Updates>()->events = &events;
  Node* b = a->CreateChild("B");
  auto* disabled = b->AddComponent<Updates>();
  disabled->events = &events;
  disabled->SetEnabled(false);
  a->SetActive(false);  // the disabled component on B is reported too
  EXPECT_EQ(events, (Events{"stopped A", "stopped B"}));
  events.clear();
  a->SetActive(true);
  a->Destroy();
  engine.Step();
  EXPECT_EQ(events.back(), "stopped B");
  engine.RemoveSystem(probe);
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheStepAndHandlesTurnNull) {
  Node* n = engine.CreateNode("Doomed");
  Node* child = n->CreateChild("Child");
  const Handle<Node> handle = n->GetHandle();
  const Handle<Node> childHandle = child->GetHandle();
  n->Destroy();
  n->Destroy();  // twice is once
  EXPECT_TRUE(n->IsDestroyed());
  EXPECT_EQ(handle.Get(), n);  // still there until the step ends
  engine.Step();
  EXPECT_TRUE(handle.IsNull());
  EXPECT_TRUE(childHandle.IsNull());
  EXPECT_FALSE(static_cast<bool>(handle));

  // The slot is reused, but the old handle never reads the new object.
  Node* next = engine.CreateNode("Next");
  EXPECT_TRUE(handle.IsNull());
  EXPECT_EQ(Handle<Node>(next).Get(), next);
  EXPECT_TRUE(Handle<Node>().IsNull());
  EXPECT_EQ(Object::Resolve(0), nullptr);
  EXPECT_EQ(Object::Resolve(0xffffffffffull), nullptr);
}

TEST_F(EngineTest, DestructionDuringTeardownIsFollowedThrough) {
  struct DestroysOther : Component {
    Node* other = nullptr;
    void OnDestroy() override { other->Destroy(); }
  };
  Node* a = engine.CreateNode("A");
  Node* b = engine.CreateNode("B");
  a->AddComponent<DestroysOther>()->other = b;
  const Handle<Node> hb = b->GetHandle();
  a->Destroy();
  engine.Step();
  EXPECT_TRUE(hb.IsNull());
}

TEST_F(EngineTest, ScenesLoadByNameAndKeepOnlyPersistentObjects) {
  engine.AddSystem(probe);
  engine.RegisterScene("Map", [](Engine&, Node& root) { root.CreateChild("Level 1"); });
  engine.RegisterScene("Game", [](Engine& e, Node&) { e.CreateNode("Board"); });
  std::vector<std::string> loaded;
  engine.OnSceneLoaded([&](const std::string& name) { loaded.push_back(name); });

  LogCapture capture;
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "Nowhere"));
  EXPECT_TRUE(engine.LoadScene("Map"));  // outside a step: at once
  EXPECT_EQ(engine.ActiveSceneName(), "Map");
  ASSERT_NE(engine.Find("Level 1"), nullptr);

  Node* sound = engine.CreateNode("Sound");
  Node* music = sound->CreateChild("Music");
  engine.DontDestroyOnLoad(*music);  // keeps the whole root object
  const Handle<Node> level = engine.Find("Level 1")->GetHandle();

  // Asked for inside a step, the switch happens when the step ends.
  struct Loader : Component {
    void Update(float) override { Engine::Current().LoadScene("Game"); }
  };
  engine.Find("Level 1")->AddComponent<Loader>();
  events.clear();
  engine.Step();
  // Systems drop the scene's state first, then its components stop as it is torn down.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "unload");
  EXPECT_EQ(events.back(), "stopped Level 1");
  EXPECT_EQ(engine.ActiveSceneName(), "Game");
  EXPECT_TRUE(level.IsNull());
  EXPECT_NE(engine.Find("Board"), nullptr);
  EXPECT_EQ(engine.Find("Sound/Music"), music);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Map", "Game"}));
  engine.RemoveSystem(probe);
}

TEST_F(EngineTest, FindWithTagSearchesTheSceneThenPersistentObjects) {
  Node* kept = engine.CreateNode("Kept");
  kept->SetTag("Player");
  engine.DontDestroyOnLoad(*kept);
  EXPECT_EQ(engine.FindWithTag("Player"), kept);
  Node* deep = engine.CreateNode("Root")->CreateChild("Deep");
  deep->SetTag("Player");
  EXPECT_EQ(engine.FindWithTag("Player"), deep);
  deep->Destroy();
  EXPECT_EQ(engine.FindWithTag("Player"), kept);
}

TEST(EngineCurrent, TheLastEngineMadeIsCurrentUntilItGoes) {
  Engine outer;
  {
    Engine inner;
    EXPECT_EQ(&Engine::Current(), &inner);
  }
  EXPECT_EQ(&Engine::Current(), &outer);
  EXPECT_TRUE(Engine::HasCurrent());
}

// Engines need not end in the order they were made: the current one is always the last made
// that is still alive, and an engine's id names it only while it lives.
TEST(EngineCurrent, EnginesMayEndInAnyOrder) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  auto third = std::make_unique<Engine>();
  const std::uint32_t secondId = second->Id();
  EXPECT_NE(first->Id(), secondId);
  EXPECT_EQ(Engine::WithId(secondId), second.get());
  second.reset();
  EXPECT_EQ(Engine::WithId(secondId), nullptr);
  EXPECT_EQ(&Engine::Current(), third.get());
  third.reset();
  EXPECT_EQ(&Engine::Current(), first.get());
  Engine fourth;
  EXPECT_NE(fourth.Id(), secondId) << "ids are not reused";
  EXPECT_EQ(Engine::WithId(0), nullptr);
}

// A node belongs to the engine whose scene holds it: its components update with that engine, its
// systems hear when they stop and its destruction waits for that engine's step, whichever
// engine is current. (Registered with the current engine instead, a component outlived by that
// engine's list was read after it was freed.)
TEST(EngineCurrent, ANodeBelongsToItsOwnEngineWhicheverIsCurrent) {
  Events events;
  Probe probe;
  probe.events = &events;
  auto first = std::make_unique<Engine>();
  first->AddSystem(probe);
  Node* node = first->CreateNode("Mine");
  Engine second;  // current from here on
  EXPECT_EQ(node->OwningEngine(), first.get());

  auto* updates = node->AddComponent<Updates>();
  updates->events = &events;
  Node* child = node->CreateChild("Child");
  auto* childUpdates = child->AddComponent<Updates>();
  childUpdates->events = &events;
  EXPECT_EQ(child->OwningEngine(), first.get());
  second.Steps(2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "component update"), 0);
  first->Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "component update"), 2);

  events.clear();
  child->SetActive(false);
  EXPECT_EQ(events, (Events{"stopped Child"}));

  // A node made outside any scene joins the engine of the tree it is added to.
  auto loose = std::make_unique<Node>("Loose");
  auto* looseUpdates = loose->AddComponent<Updates>();  // registered with the current engine
  looseUpdates->events = &events;
  node->AddChild(std::move(loose));
  events.clear();
  second.Step();
  EXPECT_TRUE(events.empty());
  first->Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "component update"), 2);

  const Handle<Node> handle = node->GetHandle();
  node->Destroy();
  second.Step();
  EXPECT_EQ(handle.Get(), node);
  first->Step();
  EXPECT_EQ(handle.Get(), nullptr);

  first->CreateNode("Other")->AddComponent<Updates>()->events = &events;
  first.reset();
  second.Step();  // nothing of the first engine is left in the second's lists
}

}  // namespace
}  // namespace eng
