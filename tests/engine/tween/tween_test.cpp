#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/node_tweens.hpp"

namespace eng {
namespace {

using Log = std::vector<std::string>;

struct TweenTest : ::testing::Test {
  Engine engine;
  Node* node = engine.CreateNode("N");
  Log log;

  long long Frame() const { return engine.Time().frameCount; }
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
  }
  float X() const { return node->LocalPosition().x; }
  // Runs `steps` steps and returns x after each.
  std::vector<float> Xs(int steps) {
    std::vector<float> xs;
    for (int i = 0; i < steps; ++i) {
      engine.Step();
      xs.push_back(X());
    }
    return xs;
  }
};

TEST_F(TweenTest, ATweenEndsExactlyAtItsEndOnTheStepItsDurationIsReached) {
  LocalMoveTo(*node, {0.3f, -7.1f}, 0.05f).SetEase(Ease::Linear).OnComplete(Note("done"));
  engine.Steps(5);
  EXPECT_NEAR(X(), 0.25f, 1e-6f);
  engine.Step();
  EXPECT_EQ(node->LocalPosition(), (Vec2{0.3f, -7.1f}));
  engine.Steps(3);
  EXPECT_EQ(log, (Log{"done@6"}));
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// Makes a tween in the Update phase of a chosen step.
struct MakesTween : Component {
  long long at = 0;
  std::function<void()> make;
  void Update(float) override {
    if (Engine::Current().Time().frameCount == at) make();
  }
};

TEST_F(TweenTest, ATweenMadeDuringAStepReadsItsStartThereAndEndsItsDurationLater) {
  auto* maker = node->AddComponent<MakesTween>();
  maker->at = 4;
  maker->make = [this] {
    node->SetLocalPosition({2.0f, 0.0f});  // read as the start, in the same step
    LocalMoveXTo(*node, 12.0f, 0.05f).SetEase(Ease::Linear).OnComplete(Note("done"));
  };
  engine.Steps(10);
  EXPECT_EQ(log, (Log{"done@10"}));
  EXPECT_EQ(X(), 12.0f);
}

TEST_F(TweenTest, LoopsEndWhereTheyShouldAtTheExactStep) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int steps;   // total steps until done
    float end;   // x when done
    float at18;  // x after step 18 (middle of the second loop) when still running
  };
  // 0 -> 10 over 0.1 s (12 steps), linear.
  const Case cases[] = {
      {"yoyo x3", 3, LoopType::Yoyo, 36, 10.0f, 5.0f},
      {"yoyo x2", 2, LoopType::Yoyo, 24, 0.0f, 5.0f},
      {"restart x2", 2, LoopType::Restart, 24, 10.0f, 5.0f},
      {"incremental x3", 3, LoopType::Incremental, 36, 30.0f, 15.0f},
  };
  for (const Case& c : cases) {
    Engine local;
    Node* n = local.CreateNode("N");
    std::vector<long long> stepsDone;
    long long completedAt = -1;
    LocalMoveXTo(*n, 10.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { stepsDone.push_back(local.Time().frameCount); })
        .OnComplete([&] { completedAt = local.Time().frameCount; });
    local.Steps(18);
    EXPECT_NEAR(n->LocalPosition().x, c.at18, 1e-4f) << c.name;
    local.Steps(c.steps - 18 - 1);
    EXPECT_EQ(completedAt, -1) << c.name;
    local.Step();
    EXPECT_EQ(completedAt, c.steps) << c.name;
    EXPECT_EQ(n->LocalPosition().x, c.end) << c.name;
    std::vector<long long> expected;
    for (int i = 1; i <= c.loops; ++i) expected.push_back(12 * i);
    EXPECT_EQ(stepsDone, expected) << c.name;
    local.Steps(20);
    EXPECT_EQ(n->LocalPosition().x, c.end) << c.name;
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsSwingingUntilKilled) {
  TweenHandle t = LocalMoveXTo(*node, 10.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  engine.Steps(12 * 41);  // an odd number of loops: at the far end
  EXPECT_NEAR(X(), 10.0f, 1e-3f);
  engine.Steps(6);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  t.Kill();
  engine.Steps(3);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayRelativeAndSpeedBased) {
  // Delay: nothing moves, and the start value is read only when the delay is over.
  LocalMoveXTo(*node, 10.0f, 0.05f).SetEase(Ease::Linear).SetDelay(0.05f).OnComplete(Note("delayed"));
  engine.Steps(3);
  node->SetLocalPosition({5.0f, 0.0f});
  engine.Steps(3);
  EXPECT_EQ(X(), 5.0f);
  engine.Steps(3);
  EXPECT_NEAR(X(), 7.5f, 1e-4f);
  engine.Steps(3);
  EXPECT_EQ(log, (Log{"delayed@12"}));

  // Relative: the end is an offset from the start.
  LocalMoveYTo(*node, -4.0f, 0.05f).SetRelative().OnComplete(Note("relative"));
  node->SetLocalPosition({0.0f, 3.0f});
  engine.Steps(6);
  EXPECT_EQ(node->LocalPosition().y, -1.0f);

  // Speed-based: 300 units at 300 units per second take one second.
  TweenHandle fast = LocalMoveYTo(*node, 299.0f, 300.0f).SetSpeedBased().OnComplete(Note("speed"));
  engine.Steps(119);
  EXPECT_TRUE(fast.IsPlaying());
  EXPECT_NEAR(fast.Duration(), 1.0f, 1e-6f);
  engine.Step();
  EXPECT_EQ(node->LocalPosition().y, 299.0f);
  EXPECT_EQ(log, (Log{"delayed@12", "relative@18", "speed@138"}));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Node* other = engine.CreateNode("Other");
  engine.MutableTime().timeScale = 0.0f;
  LocalMoveXTo(*node, 10.0f, 0.05f).SetUnscaled().OnComplete(Note("unscaled"));
  LocalMoveXTo(*other, 10.0f, 0.05f);
  engine.Steps(6);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_EQ(other->LocalPosition().x, 0.0f);
  EXPECT_EQ(log, (Log{"unscaled@6"}));
}

TEST_F(TweenTest, PausePlayCompleteAndKillByHandle) {
  TweenHandle t = LocalMoveXTo(*node, 12.0f, 0.1f).SetEase(Ease::Linear).OnComplete(Note("done"));
  engine.Steps(3);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  engine.Steps(5);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
  t.Play();
  engine.Steps(3);
  EXPECT_NEAR(X(), 6.0f, 1e-4f);
  t.Complete();
  EXPECT_EQ(X(), 12.0f);
  EXPECT_EQ(log, (Log{"done@11"}));
  EXPECT_FALSE(t.IsActive());
  t.Pause();  // harmless on an ended tween
  t.Kill();

  TweenHandle killed = LocalMoveXTo(*node, 0.0f, 0.1f).OnComplete(Note("never"));
  engine.Steps(2);
  killed.Kill();
  const float stoppedAt = X();
  engine.Steps(20);
  EXPECT_EQ(X(), stoppedAt);

  // Completing an endless tween ends its current loop.
  TweenHandle endless =
      LocalMoveXTo(*node, 100.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Note("endless"));
  engine.Steps(15);
  endless.Complete();
  EXPECT_EQ(X(), 100.0f);
  EXPECT_EQ(log, (Log{"done@11", "endless@48"}));
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Node* other = engine.CreateNode("Other");
  LocalMoveXTo(*node, 10.0f, 0.1f).OnComplete(Note("x"));
  ScaleTo(*node, 2.0f, 0.1f).OnComplete(Note("scale"));
  LocalMoveXTo(*other, 10.0f, 0.1f).OnComplete(Note("other"));
  Sequence seq = MakeSequence();
  seq.Append(LocalMoveYTo(*node, 5.0f, 0.1f)).AppendCallback(Note("seq callback"));
  engine.Steps(3);
  EXPECT_TRUE(IsTweening(*node));
  EXPECT_EQ(KillTweens(*node), 3);  // the sequence is bound to its first tween's target
  EXPECT_FALSE(IsTweening(*node));
  const Vec2 position = node->LocalPosition();
  const Vec2 scale = node->LocalScale();
  engine.Steps(20);
  EXPECT_EQ(node->LocalPosition(), position);
  EXPECT_EQ(node->LocalScale(), scale);
  EXPECT_EQ(log, (Log{"other@12"}));

  // Killing with complete finishes them first.
  LocalMoveXTo(*node, 7.0f, 0.1f).OnComplete(Note("completed"));
  EXPECT_EQ(KillTweens(*node, true), 1);
  EXPECT_EQ(X(), 7.0f);
  EXPECT_EQ(log.back(), "completed@23");
}

TEST_F(TweenTest, ATweenOnADestroyedTargetStopsSilently) {
  Node* doomed = engine.CreateNode("Doomed");
  Node* witness = engine.CreateNode("Witness");
  LocalMoveXTo(*doomed, 10.0f, 0.1f).OnComplete(Note("never")).OnUpdate([doomed] { (void)doomed->Name(); });
  Sequence seq = MakeSequence();
  seq.Append(LocalMoveXTo(*witness, 10.0f, 0.05f)).Append(ScaleTo(*doomed, 3.0f, 0.05f));
  seq.AppendCallback(Note("sequence goes on"));
  engine.Steps(2);
  doomed->Destroy();
  engine.Steps(20);  // under the sanitizers, any write to the freed node would show here
  EXPECT_EQ(log, (Log{"sequence goes on@12"}));
  EXPECT_EQ(witness->LocalPosition().x, 10.0f);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceCallbacksFireInOrderAtTheirSteps) {
  Node* other = engine.CreateNode("Other");
  Sequence seq = MakeSequence();
  seq.Append(LocalMoveXTo(*node, 10.0f, 0.05f).SetEase(Ease::Linear).OnComplete(Note("move done")))
      .Join(LocalMoveXTo(*other, 4.0f, 0.1f).OnComplete(Note("joined done")))
      .AppendCallback(Note("after joined"))
      .AppendInterval(0.05f)
      .AppendCallback(Note("after interval"))
      .InsertCallback(0.025f, Note("inserted"))
      .Insert(0.0f, Delay(nullptr, 0.0f).OnComplete(Note("at zero")));
  seq.OnStart(Note("start")).OnComplete(Note("sequence done"));
  EXPECT_NEAR(seq.Duration(), 0.15f, 1e-6f);
  std::vector<float> xs = Xs(20);
  EXPECT_EQ(log, (Log{"start@1", "at zero@1", "inserted@3", "move done@6", "joined done@12",
                      "after joined@12", "after interval@18", "sequence done@18"}));
  EXPECT_NEAR(xs[2], 5.0f, 1e-4f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceStepsCarryTheLeftoverTime) {
  // Three 0.03 s moves (3.6 steps each): every step boundary falls inside a move, and the
  // leftover of the step in which one ends goes into the next.
  Sequence seq = MakeSequence();
  seq.Append(LocalMoveXTo(*node, 3.0f, 0.03f).SetEase(Ease::Linear))
      .Append(LocalMoveXTo(*node, 6.0f, 0.03f).SetEase(Ease::Linear))
      .Append(LocalMoveXTo(*node, 9.0f, 0.03f).SetEase(Ease::Linear))
      .OnComplete(Note("done"));
  const std::vector<float> xs = Xs(11);
  // x is 100 units per second all along: x = 100 * t at every step.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], 100.0f * (i + 1) / 120.0f, 1e-4f) << "step " << i + 1;
  EXPECT_EQ(xs[10], 9.0f);
  EXPECT_EQ(log, (Log{"done@11"}));  // 0.09 s = 10.8 steps
}

TEST_F(TweenTest, LoopedSequences) {
  // Back and forth twice: out to 10 and home again.
  Sequence yoyo = MakeSequence();
  yoyo.Append(LocalMoveXTo(*node, 10.0f, 0.05f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("yoyo"));
  const std::vector<float> xs = Xs(12);
  EXPECT_EQ(xs[5], 10.0f);
  EXPECT_NEAR(xs[8], 5.0f, 1e-4f);
  EXPECT_EQ(xs[11], 0.0f);

  // A restart loop replays the callbacks of every pass and starts each pass from the start.
  Sequence restart = MakeSequence();
  restart.Append(LocalMoveXTo(*node, 4.0f, 0.05f).SetEase(Ease::Linear))
      .AppendCallback(Note("pass"))
      .SetLoops(3)
      .OnComplete(Note("restart"));
  const std::vector<float> more = Xs(19);
  EXPECT_NEAR(more[8], 4.0f * 3.0f / 6.0f, 1e-4f);  // step 21: three steps into the second pass
  EXPECT_EQ(X(), 4.0f);
  EXPECT_EQ(log, (Log{"yoyo@12", "pass@18", "pass@24", "pass@30", "restart@30"}));
}

TEST_F(TweenTest, NestedSequencesAndRefusedEdits) {
  Sequence inner = MakeSequence();
  inner.Append(LocalMoveXTo(*node, 2.0f, 0.05f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
  Sequence outer = MakeSequence();
  outer.AppendInterval(0.05f).Append(inner).AppendCallback(Note("outer"));
  LogCapture capture;
  TweenHandle running = LocalMoveYTo(*node, 1.0f, 1.0f);
  engine.Step();
  outer.Append(LocalMoveYTo(*node, 1.0f, 0.1f));  // started: refused
  Sequence other = MakeSequence();
  other.Append(running);  // running: refused
  inner.Kill();           // inside a sequence: refused
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Warning, "once it has started"));
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Warning, "running"));
  EXPECT_TRUE(capture.ContainsAt(LogLevel::Warning, "inside a sequence"));
  engine.Steps(12);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(log, (Log{"inner@12", "outer@12"}));
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  TweenHandle self;
  self = LocalMoveXTo(*node, 10.0f, 0.1f).SetEase(Ease::Linear).OnUpdate([&] {
    if (X() >= 5.0f) {
      self.Kill();
      LocalMoveYTo(*node, 1.0f, 0.05f).OnComplete(Note("chained"));
    }
  });
  engine.Steps(20);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  EXPECT_EQ(log, (Log{"chained@12"}));  // made in the Tweens phase of step 6: first moves in step 7
}

TEST(TweenLifetime, SceneUnloadKillsTheScenesTweensAndKeepsPersistentOnes) {
  Engine engine;
  engine.RegisterScene("A", [](Engine&, Node&) {});
  engine.LoadScene("A");
  Node* scene = engine.CreateNode("S");
  Node* kept = engine.CreateNode("K");
  engine.DontDestroyOnLoad(*kept);
  int targetless = 0;
  LocalMoveXTo(*scene, 1.0f, 1.0f);
  LocalMoveXTo(*kept, 1.0f, 0.5f);
  Delay(nullptr, 0.5f).OnComplete([&] { ++targetless; });
  engine.Steps(2);
  engine.LoadScene("A");
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  engine.Steps(60);
  EXPECT_EQ(kept->LocalPosition().x, 1.0f);
  EXPECT_EQ(targetless, 0);
}

// Two engines number their tweens alike, so a handle must carry its engine: killing the first
// engine's tween while the second is current used to kill the second's.
TEST(TweenEngines, AHandleActsOnlyOnTheEngineThatMadeIt) {
  auto first = std::make_unique<Engine>();
  Node* a = first->CreateNode("A");
  TweenHandle killed = LocalMoveXTo(*a, 10.0f, 1.0f);
  TweenHandle paused = LocalMoveYTo(*a, 10.0f, 1.0f);
  TweenHandle ofSecond;
  {
    Engine second;  // current from here on
    Node* b = second.CreateNode("B");
    ofSecond = LocalMoveXTo(*b, 10.0f, 1.0f);
    ASSERT_EQ(ofSecond.Id(), killed.Id()) << "the same slot and generation in each engine";
    EXPECT_NE(ofSecond.EngineId(), killed.EngineId());

    killed.Kill();
    paused.Pause();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
    EXPECT_TRUE(ofSecond.IsPlaying());
    second.Steps(60);
    first->Steps(60);
    EXPECT_NEAR(b->LocalPosition().x, 7.5f, 1e-4f) << "half way, OutQuad";
    EXPECT_EQ(a->LocalPosition(), (Vec2{0.0f, 0.0f}));

    // A tween made now on the first engine's node runs with the first engine.
    TweenHandle later = LocalMoveTo(*a, {-4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(later.EngineId(), first->Id());
    EXPECT_TRUE(IsTweening(*a));
    second.Steps(60);
    EXPECT_EQ(a->LocalPosition().x, 0.0f);
    first->Steps(60);
    EXPECT_EQ(a->LocalPosition().x, -4.0f);

    // A sequence takes only tweens of its own engine.
    LogCapture log;
    Sequence sequence = MakeSequence();
    sequence.Append(paused);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "a sequence cannot take a tween of another engine"));
    EXPECT_TRUE(paused.IsActive());
    paused.Play();
    first->Steps(120);
    EXPECT_EQ(a->LocalPosition().y, 10.0f);
  }
  EXPECT_FALSE(ofSecond.IsActive()) << "its engine is gone";
  ofSecond.Kill();  // and nothing is touched
  first.reset();
  EXPECT_FALSE(paused.IsActive());
}

}  // namespace
}  // namespace eng
