/*
 * Tests the event bus: subscription by record type, phase order, vetoes, duplicates, changes made
 * while a send is running, and sends by type or alias. Handlers append to one journal per test; a
 * test subscribes them, sends, and compares the journal with the expected list. A Listener's entry
 * shows how it was called: a bare name when the record is not taken, name:value when it is, a
 * question mark for a predicate and an exclamation mark for the handler that throws. Where log
 * lines matter, a Capture is created before the sends it watches.
 */
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace Tavrix {
namespace {

using engine::log::Capture;
using engine::log::Level;

struct Ping {
  // The default of 7 tells a record built by the bus from one passed in by a test, which carries
  // another value such as 3 or 2.
  int Value = 7;
};
struct Pong {};
struct Other {};

// Subscribers that note every call in a shared journal.
struct Listener {
  // Held by reference, so entries from several listeners keep their true order across objects.
  std::vector<std::string>& journal;
  std::string name;
  // The answer of both predicates; false stops the phases after the predicate's own.
  bool verdict = true;

  void OnAny() { journal.push_back(name); }
  void OnPing(const Ping& ping) { journal.push_back(name + ":" + std::to_string(ping.Value)); }
  bool Check() {
    journal.push_back(name + "?");
    return verdict;
  }
  bool CheckPing(const Ping&) {
    journal.push_back(name + "?");
    return verdict;
  }
  // Notes the call before throwing, so the journal proves that the handler was reached.
  void Throw() {
    journal.push_back(name + "!");
    throw std::runtime_error("handler broke");
  }
};

// A free function has no object to carry a journal, so it writes through this pointer. A test must
// set it before the first send.
std::vector<std::string>* g_journal = nullptr;
void FreeHandler() { g_journal->push_back("free"); }

class EventManagerTest : public ::testing::Test {
 protected:
  // The bus is given the listener's address, so the caller keeps the result in a local that lives
  // through every send.
  Listener Make(std::string name) { return Listener{journal, std::move(name)}; }

  EventManager bus;
  std::vector<std::string> journal;
};

TEST_F(EventManagerTest, SendWithoutSubscribersDoesNothing) {
  Capture capture;
  bus.Send(Ping{});
  bus.Send<Pong>();
  EXPECT_TRUE(capture.Entries().empty());
  // A send must not leave an empty entry behind for its type.
  EXPECT_FALSE(bus.HasEntry(TypeKey::Of<Ping>()));
}

TEST_F(EventManagerTest, PhasesRunPreNormalPostAndSubscriptionOrderWithin) {
  Listener post = Make("post"), pre = Make("pre"), normal1 = Make("n1"), normal2 = Make("n2");
  // Post is subscribed first, so the expected order cannot come from subscription order alone. n1
  // names no phase and still runs next to n2, which names Normal.
  bus.Subscribe<Ping>(&post, &Listener::OnAny, SubscribeTypeEnum::Post);
  bus.Subscribe<Ping>(&pre, &Listener::OnAny, SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping>(&normal1, &Listener::OnPing);
  bus.Subscribe<Ping>(&normal2, &Listener::OnAny, SubscribeTypeEnum::Normal);
  bus.Send(Ping{3});
  EXPECT_EQ(journal, (std::vector<std::string>{"pre", "n1:3", "n2", "post"}));
}

TEST_F(EventManagerTest, PhaseValuesOutsideTheThreeTakeTheirNumericPlace) {
  Listener late = Make("late"), early = Make("early"), normal = Make("normal");
  // Phases run in the order of their numbers, so -3 comes before Normal and 5 after it, whatever
  // the order of subscription.
  bus.Subscribe<Ping>(&late, &Listener::OnAny, static_cast<SubscribeTypeEnum>(5));
  bus.Subscribe<Ping>(&normal, &Listener::OnAny);
  bus.Subscribe<Ping>(&early, &Listener::OnAny, static_cast<SubscribeTypeEnum>(-3));
  bus.Send<Ping>();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "normal", "late"}));
}

TEST_F(EventManagerTest, VetoFinishesItsPhaseAndStopsLaterPhases) {
  Listener veto = Make("veto"), pre = Make("pre"), normal = Make("normal"), post = Make("post");
  veto.verdict = false;
  bus.Subscribe<Ping>(&veto, &Listener::Check, SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping>(&pre, &Listener::OnAny, SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping>(&normal, &Listener::OnAny);
  bus.Subscribe<Ping>(&post, &Listener::OnAny, SubscribeTypeEnum::Post);
  bus.Send<Ping>();
  // The veto comes first in Pre, yet the other Pre handler still runs; only Normal and Post are
  // cut off.
  EXPECT_EQ(journal, (std::vector<std::string>{"veto?", "pre"}));
}

TEST_F(EventManagerTest, PredicatesThatAgreeLetEveryPhaseRunAndLastPhaseVetoIsHarmless) {
  Listener yes = Make("yes"), normal = Make("normal"), last = Make("last");
  last.verdict = false;
  bus.Subscribe<Ping>(&yes, &Listener::CheckPing, SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping>(&normal, &Listener::OnAny);
  bus.Subscribe<Ping>(&last, &Listener::Check, SubscribeTypeEnum::Post);
  bus.Send<Ping>();
  bus.Send<Ping>();
  // The veto in Post has no later phase to stop. It is not remembered either, since the second
  // send runs all three handlers again.
  EXPECT_EQ(journal, (std::vector<std::string>{"yes?", "normal", "last?", "yes?", "normal", "last?"}));
}

TEST_F(EventManagerTest, ThrowingHandlerIsLoggedWithStackAndOthersStillRun) {
  Capture capture;
  Listener thrower = Make("thrower"), after = Make("after"), post = Make("post");
  bus.Subscribe<Ping>(&thrower, &Listener::Throw);
  bus.Subscribe<Ping>(&after, &Listener::OnAny);
  bus.Subscribe<Ping>(&post, &Listener::OnAny, SubscribeTypeEnum::Post);
  EXPECT_NO_THROW(bus.Send<Ping>());
  // The exception ends only its own handler and does not count as a veto: the next handler of the
  // phase and the one in Post both run.
  EXPECT_EQ(journal, (std::vector<std::string>{"thrower!", "after", "post"}));
  ASSERT_EQ(capture.Count(Level::ErrorWithStack, "handler broke"), 1u);
  // back() needs at least one entry, which the ASSERT above guarantees.
  EXPECT_FALSE(capture.Entries().back().stack.empty());
}

TEST_F(EventManagerTest, DuplicateSubscriptionThrowsWhateverKindOrPhaseAndLeavesListUnchanged) {
  Listener a = Make("a");
  bus.Subscribe<Ping>(&a, &Listener::OnAny);
  // The same object and method: another phase, still the same handler.
  try {
    bus.Subscribe<Ping>(&a, &Listener::OnAny, SubscribeTypeEnum::Post);
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    // A search that may only match at position 0 is a test for a prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Already subscription ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("Listener"), std::string::npos) << e.what();
  }
  EXPECT_EQ(bus.HandlerCount(TypeKey::Of<Ping>()), 1u);
  // A predicate subscribed twice is a duplicate too.
  bus.Subscribe<Ping>(&a, &Listener::Check);
  // Caught here as std::invalid_argument, so code that knows only the standard type can handle a
  // duplicate as well.
  EXPECT_THROW(bus.Subscribe<Ping>(&a, &Listener::Check, SubscribeTypeEnum::Pre), std::invalid_argument);
  // The same method for another type, or on another object, is allowed.
  Listener b = Make("b");
  EXPECT_NO_THROW(bus.Subscribe<Pong>(&a, &Listener::OnAny));
  EXPECT_NO_THROW(bus.Subscribe<Ping>(&b, &Listener::OnAny));
  bus.Send<Ping>();
  // The refused Post subscription changed nothing: "a" is called once and still in Normal,
  // otherwise it would come after "b".
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a?", "b"}));
}

TEST_F(EventManagerTest, UnsubscribeRemovesByIdentityAndDropsTheEmptyEntry) {
  Listener a = Make("a"), b = Make("b");
  // Removing from a type without an entry returns false and does not throw.
  EXPECT_FALSE(bus.Unsubscribe<Ping>(&a, &Listener::OnAny));
  bus.Subscribe<Ping>(&a, &Listener::OnAny);
  bus.Subscribe<Ping>(&b, &Listener::CheckPing);
  EXPECT_FALSE(bus.Unsubscribe<Ping>(&a, &Listener::OnPing));  // another method
  EXPECT_FALSE(bus.Unsubscribe<Pong>(&a, &Listener::OnAny));   // another type
  EXPECT_TRUE(bus.Unsubscribe<Ping>(&a, &Listener::OnAny));
  EXPECT_FALSE(bus.Unsubscribe<Ping>(&a, &Listener::OnAny));
  // Predicates go through the general form.
  EXPECT_TRUE(bus.Unsubscribe(TypeKey::Of<Ping>(), HandlerId::Member(&b, &Listener::CheckPing)));
  // Removing the last handler removes the entry for Ping too, and the next subscription creates it
  // again.
  EXPECT_FALSE(bus.HasEntry(TypeKey::Of<Ping>()));
  bus.Subscribe<Ping>(&a, &Listener::OnAny);
  EXPECT_TRUE(bus.HasEntry(TypeKey::Of<Ping>()));
  bus.Send<Ping>();
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, FreeFunctionsAreHandlersWithTheirOwnIdentity) {
  g_journal = &journal;
  bus.Subscribe<Ping>(&FreeHandler);
  EXPECT_THROW(bus.Subscribe<Ping>(&FreeHandler, SubscribeTypeEnum::Pre), ArgumentException);
  bus.Send<Ping>();
  EXPECT_TRUE(bus.Unsubscribe<Ping>(&FreeHandler));
  bus.Send<Ping>();
  // One entry from two sends, because the second send comes after the removal.
  EXPECT_EQ(journal, (std::vector<std::string>{"free"}));
  // Cleared so that the pointer does not outlive the fixture's journal.
  g_journal = nullptr;
}

// Changes the bus from inside a handler.
struct Reentrant {
  EventManager& bus;
  std::vector<std::string>& journal;
  // Initialized from journal, so it must be declared after it. The bus gets its address, so the
  // Reentrant object has to stay in place while late is subscribed.
  Listener late{journal, "late"};

  void RemoveSelf() {
    journal.push_back("remove-self");
    bus.Unsubscribe<Ping>(this, &Reentrant::RemoveSelf);
  }
  void AddLate() {
    journal.push_back("add-late");
    // Subscribes on each call; a second call while late is still subscribed would be refused as a
    // duplicate.
    bus.Subscribe<Ping>(&late, &Listener::OnAny);
  }
  void RemoveLate() {
    journal.push_back("remove-late");
    // The result is ignored: from the second send on, late is already gone and this returns false.
    bus.Unsubscribe<Ping>(&late, &Listener::OnAny);
  }
  void SendPong() {
    journal.push_back("send-pong");
    bus.Send<Pong>();
    // Written after the nested send returns, so whatever stands between the two entries ran inside
    // it.
    journal.push_back("pong-done");
  }
  void OnPong() { journal.push_back("pong"); }
};

TEST_F(EventManagerTest, HandlerThatUnsubscribesItselfIsNotCalledNextTime) {
  Reentrant r{bus, journal};
  Listener other = Make("other");
  bus.Subscribe<Ping>(&r, &Reentrant::RemoveSelf);
  bus.Subscribe<Ping>(&other, &Listener::OnAny);
  bus.Send<Ping>();
  bus.Send<Ping>();
  // "other" runs in the first send too: removing the handler in front of it does not make the
  // running send skip it.
  EXPECT_EQ(journal, (std::vector<std::string>{"remove-self", "other", "other"}));
}

TEST_F(EventManagerTest, HandlerSubscribedDuringASendRunsFromTheNextSend) {
  Reentrant r{bus, journal};
  bus.Subscribe<Ping>(&r, &Reentrant::AddLate);
  bus.Send<Ping>();
  // late joins the same phase behind the running handler, yet the send in progress does not pick
  // it up.
  EXPECT_EQ(journal, (std::vector<std::string>{"add-late"}));
  journal.clear();
  // AddLate has to go before the second send, or it would subscribe late again and hit the
  // duplicate check.
  bus.Unsubscribe<Ping>(&r, &Reentrant::AddLate);
  bus.Send<Ping>();
  EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

// A handler removed by an earlier handler of the same send is skipped: its
// object may be gone by then.
TEST_F(EventManagerTest, HandlerRemovedDuringASendIsNotCalledLaterInThatSend) {
  Reentrant r{bus, journal};
  Listener after = Make("after");
  bus.Subscribe<Ping>(&r, &Reentrant::RemoveLate);
  bus.Subscribe<Ping>(&r.late, &Listener::OnAny);
  bus.Subscribe<Ping>(&after, &Listener::OnAny);
  bus.Send<Ping>();
  bus.Send<Ping>();
  // late stood between the two handlers and appears in neither send, while the one behind it is
  // not lost.
  EXPECT_EQ(journal, (std::vector<std::string>{"remove-late", "after", "remove-late", "after"}));
}

TEST_F(EventManagerTest, NestedSendCompletesBeforeTheOuterGoesOn) {
  Reentrant r{bus, journal};
  Listener after = Make("after");
  bus.Subscribe<Ping>(&r, &Reentrant::SendPong);
  bus.Subscribe<Ping>(&after, &Listener::OnAny);
  bus.Subscribe<Pong>(&r, &Reentrant::OnPong);
  bus.Send<Ping>();
  EXPECT_EQ(journal, (std::vector<std::string>{"send-pong", "pong", "pong-done", "after"}));
}

TEST_F(EventManagerTest, SendByTypeDeliversAFreshDefaultRecord) {
  Listener a = Make("a");
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Send<Ping>();
  // The type is known here only through its key, and the bus still builds a default Ping with the
  // value 7.
  bus.Send(TypeKey::Of<Ping>());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "a:7"}));
}

TEST_F(EventManagerTest, DeliveryIsByTheTypeTheSenderNames) {
  struct Derived : Ping {};
  Listener a = Make("a");
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Send(Derived{});        // its own type: no Ping handler runs
  bus.Send<Ping>(Derived{});  // named as Ping
  // One entry from two sends; the 7 is the default that Derived inherits from Ping.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:7"}));
}

TEST_F(EventManagerTest, RecordOfTheWrongTypeFailsOnlyTheHandlersThatTakeIt) {
  Capture capture;
  Listener takes = Make("takes"), plain = Make("plain");
  bus.Subscribe<Ping>(&takes, &Listener::OnPing);
  bus.Subscribe<Ping>(&plain, &Listener::OnAny);
  const Other other;
  // The key says Ping while the record holds an Other. The mismatch shows only when OnPing needs
  // the record; OnAny never looks at it and runs as usual.
  bus.Send(TypeKey::Of<Ping>(), AnyRecord(other));
  EXPECT_EQ(journal, (std::vector<std::string>{"plain"}));
  EXPECT_EQ(capture.Count(Level::ErrorWithStack, "Unable to cast record of type Tavrix::(anonymous namespace)::Other"),
            1u);
}

// Only supplies a list of names; the test registers them for Ping, not for this type.
struct PingWithAliases : IEventAlias {
  std::vector<std::string> Aliases() const override { return {"ping", "p"}; }
};

TEST_F(EventManagerTest, AliasesSendFreshRecordsAndKeepTheFirstRegistration) {
  Capture capture;
  Listener a = Make("a"), b = Make("b");
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Subscribe<Pong>(&b, &Listener::OnAny);
  // Ping has a subscriber, but the name is not registered yet, so nothing is sent.
  EXPECT_FALSE(bus.Send(std::string_view("ping")));
  bus.RegisterAlias<Ping>(PingWithAliases().Aliases());
  // "ping" already belongs to Ping, so only "pong" is added and the clash is logged. That makes
  // three aliases: ping, p and pong.
  bus.RegisterAlias(TypeKey::Of<Pong>(), {"pong", "ping"});
  EXPECT_EQ(capture.Count(Level::Error, "Already alias 'ping' registered"), 1u);
  EXPECT_EQ(bus.AliasCount(), 3u);
  EXPECT_TRUE(bus.Send("ping"));
  EXPECT_TRUE(bus.Send("pong"));
  EXPECT_TRUE(bus.Send("p", Ping{2}));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b", "a:2"}));
  // An unknown name only returns false, even with a record, whereas a known name with a record of
  // another type throws, as below.
  EXPECT_FALSE(bus.Send("nope", Ping{}));
  try {
    bus.Send("p", Pong{});
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Bad argument type");
  }
  // The type given to UnregisterAlias is not consulted.
  EXPECT_EQ(bus.UnregisterAlias(TypeKey::Of<Other>(), {"ping", "pong", "missing"}), 2);
  EXPECT_FALSE(bus.Send("ping"));
  EXPECT_EQ(bus.AliasCount(), 1u);
}

TEST_F(EventManagerTest, InitializeLogsItsLine) {
  Capture capture;
  bus.Initialize();
  EXPECT_EQ(capture.Count(Level::Info, "Event manager initialized"), 1u);
}

}  // namespace
}  // namespace Tavrix
