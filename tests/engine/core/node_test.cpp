/*
 * Exercises the scene tree through a real Engine: lookup, active state, transforms, reparenting,
 * sibling order, component queries and teardown. Nodes made by the engine are roots and
 * CreateChild hangs others below them; the tests hold plain pointers and leave ownership to the
 * tree. Destroy hides a node from lookup at once but frees it later, so a test that needs the
 * teardown finished steps the engine.
 */
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

// Compares per axis, since rotations and scales leave small rounding errors.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Lists the names in sibling order, which is what the order tests compare.
std::vector<std::string> ChildNames(const Node& node) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i)->Name());
  return names;
}

// A new engine for each test, so a lookup by name cannot meet nodes left by another test.
struct NodeTest : ::testing::Test {
  Engine engine;
};

TEST_F(NodeTest, NamesTagsAndLayers) {
  Node* n = engine.CreateNode("Bubble");
  EXPECT_EQ(n->Tag(), "Untagged");
  EXPECT_EQ(n->Layer(), 0);
  n->SetTag("Bubble");
  n->SetLayer(9);
  n->SetName("Color");
  EXPECT_TRUE(n->CompareTag("Bubble"));
  EXPECT_FALSE(n->CompareTag("Border"));
  EXPECT_EQ(n->Layer(), 9);
  // The lookup goes by the current name, not the one given at creation.
  EXPECT_EQ(engine.Find("Color"), n);
  EXPECT_EQ(engine.FindWithTag("Bubble"), n);
  EXPECT_EQ(engine.FindWithTag("BorderTop"), nullptr);
}

TEST_F(NodeTest, ActiveSelfAndInHierarchy) {
  Node* a = engine.CreateNode("A");
  Node* b = a->CreateChild("B");
  Node* c = b->CreateChild("C");
  a->SetActive(false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());
  // B's own flag is now off, so switching A back on must revive A alone; C stays off through B.
  b->SetActive(false);
  a->SetActive(true);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(c->ActiveInHierarchy());

  // A child arriving under an inactive parent is inactive there, and active again when moved out.
  Node* off = engine.CreateNode("Off");
  off->SetActive(false);
  c->SetParent(off);
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_FALSE(c->ActiveInHierarchy());
  c->SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(NodeTest, LocalAndWorldTransforms) {
  Node* parent = engine.CreateNode("Parent");
  parent->SetLocalPosition({10.0f, 20.0f});
  parent->SetLocalRotation(90.0f);
  parent->SetLocalScale({2.0f, 2.0f});
  Node* child = parent->CreateChild("Child");
  child->SetLocalPosition({5.0f, 0.0f});
  child->SetLocalRotation(30.0f);
  child->SetLocalScale({0.5f, 3.0f});

  // 90 degrees turns +x into +y; the parent's scale doubles distances.
  ExpectNear(child->Position(), {10.0f, 30.0f});
  // Rotations add up, 90 + 30. Scales multiply per axis: 2 * 0.5 = 1 and 2 * 3 = 6.
  EXPECT_NEAR(child->Rotation(), 120.0f, 1e-4f);
  ExpectNear(child->LossyScale(), {1.0f, 6.0f});
  // The unit x offset becomes 0.5 by the child's scale and 1 by the parent's, then points along
  // 120 degrees: (cos 120, sin 120) = (-0.5, 0.866).
  ExpectNear(child->TransformPoint({1.0f, 0.0f}), child->Position() + Vec2{-0.5f, 0.866025f});
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({3.0f, -4.0f})), {3.0f, -4.0f});

  child->SetPosition({0.0f, 0.0f});
  // The parent's transform undone: (0, 0) - (10, 20) = (-10, -20), turned by -90 degrees gives
  // (-20, 10), and halved gives (-10, 5).
  ExpectNear(child->LocalPosition(), {-10.0f, 5.0f});
  ExpectNear(child->Position(), {0.0f, 0.0f});
  child->SetRotation(-45.0f);
  // World -45 less the parent's 90.
  EXPECT_NEAR(child->LocalRotation(), -135.0f, 1e-4f);
  // The step is added along the parent's axes, without the child's own turn or the parent's scale:
  // (-10, 5) + (1, 1).
  child->Translate({1.0f, 1.0f});
  ExpectNear(child->LocalPosition(), {-9.0f, 6.0f});
}

TEST_F(NodeTest, ReparentingKeepsTheWorldTransformUnlessAskedNotTo) {
  Node* from = engine.CreateNode("From");
  from->SetLocalPosition({100.0f, 0.0f});
  from->SetLocalRotation(45.0f);
  from->SetLocalScale(2.0f);
  Node* to = engine.CreateNode("To");
  to->SetLocalPosition({-50.0f, 30.0f});
  to->SetLocalRotation(-90.0f);
  to->SetLocalScale(0.5f);
  Node* n = from->CreateChild("N");
  n->SetLocalPosition({3.0f, 4.0f});
  n->SetLocalRotation(10.0f);
  // Taken before the moves. From and To differ in position, rotation and scale, so keeping these
  // values means new local ones.
  const Vec2 world = n->Position();
  const float rotation = n->Rotation();
  const Vec2 scale = n->LossyScale();

  n->SetParent(to);
  EXPECT_EQ(n->Parent(), to);
  ExpectNear(n->Position(), world);
  EXPECT_NEAR(n->Rotation(), rotation, 1e-4f);
  ExpectNear(n->LossyScale(), scale);

  n->SetParent(nullptr);  // a root of the scene
  EXPECT_EQ(n->Parent(), nullptr);
  ExpectNear(n->Position(), world);
  EXPECT_EQ(engine.Find("N"), n);

  // N was a root, so its local values equalled its world values. They are carried over unchanged
  // and now count from From, which puts N elsewhere in the scene.
  n->SetParent(from, false);
  EXPECT_EQ(n->LocalScale(), scale);  // kept as local values
  ExpectNear(n->LocalPosition(), world);

  LogCapture capture;
  // N hangs under From at this point, so the move would close a loop. The refusal leaves From a
  // root.
  from->SetParent(n);  // its own child: refused
  EXPECT_EQ(from->Parent(), nullptr);
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "under itself"));
}

TEST_F(NodeTest, SiblingOrder) {
  Node* p = engine.CreateNode("P");
  for (const char* name : {"a", "b", "c", "d"}) p->CreateChild(name);
  p->Child(3)->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"d", "a", "b", "c"}));
  p->Child(1)->SetAsLastSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"d", "b", "c", "a"}));
  // The index counts after the node is taken out: without d the list is b, c, a, and slot 2 lies
  // between c and a.
  p->Child(0)->SetSiblingIndex(2);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "d", "a"}));
  p->Child(0)->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"c", "d", "a", "b"}));
  EXPECT_EQ(p->Find("a")->SiblingIndex(), 2);
}

TEST_F(NodeTest, LookupByPath) {
  Node* ui = engine.CreateNode("Game UI");
  Node* image = ui->CreateChild("TopBar")->CreateChild("Target")->CreateChild("Image");
  Node* kept = engine.CreateNode("Sound");
  engine.DontDestroyOnLoad(*kept);
  Node* music = kept->CreateChild("Music");

  EXPECT_EQ(engine.Find("Game UI/TopBar/Target/Image"), image);
  EXPECT_EQ(ui->Find("TopBar/Target/Image"), image);
  EXPECT_EQ(engine.Find("Sound/Music"), music);  // persistent roots too
  EXPECT_EQ(engine.Find("/Game UI/TopBar"), image->Parent()->Parent());
  // A path starts at a root and names each level in turn, so "TopBar" alone and a path that skips
  // Target both fail. One leading slash is accepted, two are not.
  for (const char* missing : {"Game UI/TopBar/Image", "Nothing", "Game UI/TopBar/Target/Image/Deeper", "",
                              "TopBar", "/", "//Game UI"})
    EXPECT_EQ(engine.Find(missing), nullptr) << '"' << missing << '"';
  image->Destroy();
  EXPECT_EQ(engine.Find("Game UI/TopBar/Target/Image"), nullptr);  // at once, though freed later
}

TEST_F(NodeTest, ComponentQueriesSkipInactiveUnlessAsked) {
  struct Marker : Component {};
  Node* root = engine.CreateNode("Root");
  // The inactive child comes first on purpose: a search that failed to skip it would return the
  // hidden marker.
  Node* off = root->CreateChild("Off");
  off->SetActive(false);
  Marker* hidden = off->AddComponent<Marker>();
  Node* on = root->CreateChild("On");
  Marker* shown = on->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden);
  std::vector<Marker*> all;
  root->GetComponentsInChildren(all, true);
  // Results come in tree order, so hidden precedes shown.
  EXPECT_EQ(all, (std::vector<Marker*>{hidden, shown}));
  // The upward search starts at the node itself, then climbs, as the Deep child shows.
  EXPECT_EQ(on->GetComponentInParent<Marker>(), shown);
  EXPECT_EQ(on->CreateChild("Deep")->GetComponentInParent<Marker>(), shown);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A subtree freed directly by its owner (not through Destroy) still tears down top-down while
// every node in it is intact, as Destroy does: the child's OnDestroy may look upwards.
TEST(NodeTeardown, AFreedSubtreeTearsDownWhileIntact) {
  struct Parent : Component {};
  struct Child : Component {
    std::string* seen = nullptr;
    // Records what the child can still see above it. The parent node must be readable, while its
    // Parent component is expected to be gone already because teardown runs from the top down.
    void OnDestroy() override {
      const Node* up = GetNode().Parent();
      *seen = up->Name() + (up->GetComponentInParent<Parent>() ? " with parent" : " torn down");
    }
  };
  // Declared before the engine so that they outlive it, as the Child components write through
  // pointers to them.
  std::string viaDestroy, viaFree;
  Engine engine;
  for (std::string* seen : {&viaDestroy, &viaFree}) {
    Node* root = engine.CreateNode("Root");
    root->AddComponent<Parent>();
    root->CreateChild("Child")->AddComponent<Child>()->seen = seen;
    if (seen == &viaDestroy) {
      root->Destroy();
      // Destroy defers the freeing, so a step is needed before the text is compared.
      engine.Step();
    } else {
      // Detach hands over ownership, and reset frees the subtree on the spot, with no step
      // involved.
      engine.SceneContainer().Detach(root).reset();
    }
  }
  // Checked against a literal first, so that the comparison below cannot pass on two equally wrong
  // results.
  EXPECT_EQ(viaDestroy, "Root torn down");
  EXPECT_EQ(viaFree, viaDestroy);
}

}  // namespace
}  // namespace eng
