/*
 * Pins down what event records hold when nobody fills them in, the numbers behind the enumerations
 * they share, and how the event bus delivers them. The first two tests only build values and
 * compare them. The last one subscribes one watcher to several record types; its handlers append
 * to a single list, so that list shows which handler ran, in what order and how often.
 */
#include "events/events.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/event_manager.h"
#include "core/type_slot.h"

namespace Tavrix {
namespace {

using namespace Tavrix::Events;

TEST(EventCatalogue, DefaultsOfTheRecords) {
  const Game_PlaySound sound;
  EXPECT_TRUE(sound.AutoDestroy);
  EXPECT_FALSE(sound.MaxPriority);
  EXPECT_FALSE(sound.DontDestroyOnLoad);
  EXPECT_FALSE(sound.Loop);
  EXPECT_EQ(sound.Parrent, nullptr);

  const Game_PlaySound named{"Rage1"};
  // The literal has to land in the string alternative of the variant. The assertion stops the test
  // here otherwise, because `std::get` throws when another alternative is held.
  ASSERT_TRUE(std::holds_alternative<std::string>(named.Name));
  EXPECT_EQ(std::get<std::string>(named.Name), "Rage1");
  EXPECT_TRUE(named.AutoDestroy);

  EXPECT_EQ(GetPrize{}.Prize.TypePrize, TypePrize::None);
  EXPECT_EQ(GetPrize{}.Prize.Count, 0);
  EXPECT_EQ(BuildingUpgrade{}.Upgrade, nullptr);
  EXPECT_EQ(MapUgraded{}.Map, nullptr);
  // The raid reward is optional, so "no reward" differs from a reward of 0. The attack reward is a
  // plain value that starts at 0 and not blocked.
  EXPECT_FALSE(RaidRewardAppliedEvent{}.Reward.has_value());
  EXPECT_EQ(AttackRewardAppliedEvent{}.Reward.RewardSoft, 0);
  EXPECT_FALSE(AttackRewardAppliedEvent{}.Reward.Blocked);
  EXPECT_TRUE(Locked{}.Type.IsEmpty());
  EXPECT_FALSE(ConfigsLoadedEvent{}.Success);
  EXPECT_TRUE(ConfigsLoadedEvent{}.MapsConfigs.empty());
  EXPECT_EQ(ChangeScreenEvent{}.Screen, UI::ScrollAreaScreen::Game);
  EXPECT_EQ(SwapScreenEvent{}.Direction, UI::ScrollAreaDirectionSwap::None);

  // Records with a constructor parameter take it as their one field.
  EXPECT_FLOAT_EQ(EnergyTimeUdateEvent{-0.5f}.Time, -0.5f);
  EXPECT_TRUE(ShowRewardedAdEvent{true}.Success);
  EXPECT_EQ(ChangeScreenEvent{UI::ScrollAreaScreen::Fortune}.Screen, UI::ScrollAreaScreen::Fortune);
  EXPECT_EQ(Raid::AttackReward(40).RewardSoft, 40);
  EXPECT_FALSE(Raid::AttackReward(40).Blocked);
}

// The numbers are written out so that reordering an enumeration fails here. They do not carry
// across types: `Raid` is 6 as a slot but 5 as a prize, so a cast between the two would change the
// meaning.
TEST(EventCatalogue, SharedEnumerationsKeepTheirStoredValues) {
  EXPECT_EQ(static_cast<int32_t>(TypeSlot::Raid), 6);
  EXPECT_EQ(static_cast<int32_t>(TypeSlot::Protect), 4);
  EXPECT_EQ(static_cast<int32_t>(TypePrize::Raid), 5);
  EXPECT_EQ(static_cast<int32_t>(UI::ScrollAreaScreen::Slot), 1);
  EXPECT_EQ(static_cast<int32_t>(UI::ScrollAreaDirectionSwap::Down), 2);
}

struct MiniGameWatcher {
  std::vector<std::string> seen;
  void StartAttack() { seen.push_back("start attack"); }
  void EndAttack() { seen.push_back("end attack"); }
  void StartRaid() { seen.push_back("start raid"); }
  void EndRaid() { seen.push_back("end raid"); }
  void RaidReward(const RaidRewardAppliedEvent& e) {
    // The optional is tested before it is read, so an empty reward gets an entry of its own
    // instead of an invalid access.
    seen.push_back(e.Reward ? "raid reward " + std::to_string(e.Reward->RewardSoft) : "raid reward none");
  }
};

TEST(EventCatalogue, AttackAndRaidRecordsAreDeliveredOnlyToTheirOwnHandlers) {
  EventManager bus;
  MiniGameWatcher w;
  bus.Subscribe<StartAttackEvent>(&w, &MiniGameWatcher::StartAttack);
  bus.Subscribe<EndAttackEvent>(&w, &MiniGameWatcher::EndAttack);
  bus.Subscribe<StartRaidEvent>(&w, &MiniGameWatcher::StartRaid);
  bus.Subscribe<EndRaidEvent>(&w, &MiniGameWatcher::EndRaid);
  bus.Subscribe<RaidRewardAppliedEvent>(&w, &MiniGameWatcher::RaidReward);
  // The sending order differs from the subscribing order, so the list can match only if delivery
  // follows the sends.
  bus.Send<EndAttackEvent>();
  bus.Send<StartRaidEvent>();
  bus.Send<EndRaidEvent>();
  bus.Send<StartAttackEvent>();
  // The empty-handed dig is sent as a fresh record: no reward.
  bus.Send<RaidRewardAppliedEvent>();
  bus.Send(RaidRewardAppliedEvent{Raid::RaidReward{166}});
  // Comparing the whole list also catches a record delivered twice or to a second handler.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"end attack", "start raid", "end raid", "start attack",
                                              "raid reward none", "raid reward 166"}));
}

}  // namespace
}  // namespace Tavrix
