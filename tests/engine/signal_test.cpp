#include "engine/base/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Signal, ListenersRunInOrderAndOneRemovedDuringAnInvokeIsNotCalledLater) {
  engine::Signal<int> signal;
  std::vector<std::string> heard;
  engine::ListenerId second = 0;
  signal += [&](int v) {
    heard.push_back("first " + std::to_string(v));
    signal.Remove(second);
    signal += [&](int) { heard.push_back("added"); };
  };
  second = signal.Add([&](int) { heard.push_back("second"); });
  signal.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
  EXPECT_EQ(signal.Count(), 2u);
  EXPECT_EQ(signal.Add({}), 0u);
  EXPECT_FALSE(signal.Remove(0));
}

// The scoped form: an owner that goes first takes its listener with it, and
// one that outlives the signal does nothing when it goes.
TEST(Signal, AConnectionDisconnectsWhenItsOwnerGoesAndOutlivesItsSignal) {
  struct Owner {
    explicit Owner(engine::Signal<>& signal, int& calls)
        : connection(signal.Connect([this, &calls] { calls += value; })) {}
    int value = 1;
    engine::Connection connection;
  };
  int calls = 0;
  engine::Signal<> signal;
  std::unique_ptr<Owner> owner;
  // A listener earlier in the same Invoke destroys the owner: it is not called.
  engine::Connection killer = signal.Connect([&] { owner.reset(); });
  owner = std::make_unique<Owner>(signal, calls);
  auto late = std::make_unique<Owner>(signal, calls);
  signal.Invoke();
  EXPECT_EQ(calls, 1);  // only `late`
  EXPECT_EQ(signal.Count(), 2u);

  engine::Connection moved = std::move(killer);
  EXPECT_FALSE(killer.Connected());
  moved.Disconnect();
  EXPECT_EQ(signal.Count(), 1u);

  auto orphan = std::make_unique<engine::Signal<>>();
  engine::Connection outliving = orphan->Connect([] {});
  orphan.reset();
  EXPECT_TRUE(outliving.Connected());
  outliving.Disconnect();  // the signal is gone: nothing happens
  EXPECT_FALSE(outliving.Connected());
}

}  // namespace
