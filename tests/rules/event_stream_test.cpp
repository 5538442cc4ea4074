// The event stream between the rules and the presentation: every listener hears every event, in
// the order published, once; listeners may publish and leave while they are told.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <vector>

#include "rules/awaiting_presentation.hpp"
#include "rules/event_stream.hpp"

namespace {

// Checks the stream with listeners that record what they hear, then compares the recordings with
// what was published. Publishing only queues an event; listeners are called from Dispatch, so the
// tests publish, dispatch and then look at their vectors or counters. A listener lasts as long as
// its subscription object, which is why the returned values are held in locals. The last test
// leaves the stream aside and checks the event names and the list of kinds awaiting presentation.
std::vector<EventKind> Kinds(const std::vector<GameEvent>& heard) {
  std::vector<EventKind> kinds;
  for (const GameEvent& e : heard) kinds.push_back(KindOf(e));
  return kinds;
}

TEST(EventStream, EveryListenerHearsEveryEventInOrderOnce) {
  EventStream stream;
  std::vector<GameEvent> first;
  std::vector<GameEvent> second;
  auto a = stream.Subscribe([&](const GameEvent& e) { first.push_back(e); });
  auto b = stream.Subscribe([&](const GameEvent& e) { second.push_back(e); });
  stream.Publish(events::Landed{{3, 4}, BubbleType::Color, BubbleColor::Red});
  stream.Publish(events::Popped{{3, 4}, BubbleType::Color, BubbleColor::Red, {1.0f, 2.0f}});
  stream.Publish(events::Scored{100, 100, {1.0f, 2.0f}, 0.0f, false});
  EXPECT_TRUE(first.empty()) << "nothing is told before the dispatch";
  EXPECT_EQ(stream.Pending(), 3u);
  stream.Dispatch();
  // The second dispatch finds the queue empty and must repeat nothing; if the events were told
  // again, each vector would hold six kinds instead of three.
  stream.Dispatch();
  const std::vector<EventKind> expected = {EventKind::Landed, EventKind::Popped, EventKind::Scored};
  EXPECT_EQ(Kinds(first), expected);
  EXPECT_EQ(Kinds(second), expected);
  EXPECT_EQ(std::get<events::Landed>(first[0]).cell, (Cell{3, 4}));
  EXPECT_EQ(std::get<events::Scored>(second[2]).value, 100);
}

TEST(EventStream, WhatAListenerPublishesFollowsInTheSameDispatch) {
  EventStream stream;
  std::vector<GameEvent> heard;
  auto echo = stream.Subscribe([&](const GameEvent& e) {
    heard.push_back(e);
    // Only Popped triggers the echo, so the Sound it publishes is heard without causing another
    // and the dispatch can end.
    if (KindOf(e) == EventKind::Popped) stream.Publish(events::Sound{SoundCue::BallPop});
  });
  stream.Publish(events::Popped{});
  stream.Publish(events::Dropped{});
  stream.Dispatch();
  // Sound comes last because it is queued behind Dropped, which was already waiting when Popped
  // was told.
  EXPECT_EQ(Kinds(heard), (std::vector{EventKind::Popped, EventKind::Dropped, EventKind::Sound}));
  EXPECT_EQ(stream.Pending(), 0u);
}

TEST(EventStream, ACancelledOrDroppedSubscriptionHearsNothingMore) {
  EventStream stream;
  int early = 0;
  int late = 0;
  // Declared before the first listener so that its lambda can capture it by reference; it is
  // filled in below, before anything is dispatched.
  EventStream::Subscription lateSubscription;
  // The first listener cancels the second one the first time it is told.
  auto first = stream.Subscribe([&](const GameEvent&) {
    ++early;
    lateSubscription.Cancel();
  });
  lateSubscription = stream.Subscribe([&](const GameEvent&) { ++late; });
  stream.Publish(events::Confetti{});
  stream.Dispatch();
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
  {
    auto scoped = stream.Subscribe([&](const GameEvent&) { ++late; });
  }
  stream.Publish(events::Confetti{});
  // The first listener calls Cancel again here, on a subscription that is already cancelled, and
  // that must do no harm.
  stream.Dispatch();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 0) << "a subscription that went out of scope is gone";
}

TEST(EventStream, EveryKindHasANameAndTheAwaitingListIsShown) {
  std::set<std::string_view> names;
  // A set drops duplicates, so two kinds sharing a name would leave it smaller than
  // kEventKindCount.
  for (int k = 0; k < kEventKindCount; ++k) names.insert(EventKindName(static_cast<EventKind>(k)));
  EXPECT_EQ(static_cast<int>(names.size()), kEventKindCount);
  EXPECT_FALSE(names.contains(std::string_view{}));
  // The events the game reports but does not show or play yet.
  std::set<EventKind> listed;
  std::cout << "Events awaiting presentation (" << kAwaitingPresentation.size() << "):\n";
  for (const AwaitingPresentation& entry : kAwaitingPresentation) {
    std::cout << "  " << EventKindName(entry.kind) << ": " << entry.what << "\n";
    EXPECT_TRUE(listed.insert(entry.kind).second) << EventKindName(entry.kind) << " is listed twice";
    EXPECT_TRUE(IsAwaitingPresentation(entry.kind));
  }
  EXPECT_FALSE(IsAwaitingPresentation(EventKind::Landed)) << "the board shows where a ball lands";
}

}  // namespace
