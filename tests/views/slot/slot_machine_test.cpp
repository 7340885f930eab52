// The slot screen's controller on a real scene: spins from the spin button,
// automatic spinning, the early stop, the bet, prizes, pauses, the body per map.

#include <gtest/gtest.h>

#include "core/lock_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "map/map_manager.h"
#include "views/raid/raid_finish_popup.h"
#include "views/slot/shield_panel.h"
#include "views/slot/slot_button_anim.h"
#include "slot_view_rig.h"

namespace slot_test {
namespace {

using Tavrix::Slot::SlotMachine;

// A missing label gives a text that no expectation matches, so the test fails with a readable
// message instead of crashing.
std::string Text(engine::TextLabel* label) { return label ? label->Text() : "<none>"; }

// The tutor's script fixes the draw, so the reels' final positions can be compared with known
// strip indexes.
TEST(SlotMachine, TapSpinsOnceAndTheReelsStopOnTheDrawnIndexes) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open();
  EXPECT_EQ(machine.BodyName(), "SlotMachineVisual_0");
  EXPECT_EQ(Text(rig.Body().SpinText), "Spin");
  EXPECT_EQ(Text(rig.Body().CountEnergyText), "50/50");
  EXPECT_EQ(rig.Reel(0).Slots.size(), rig.Config().Slots.size());

  rig.tutor.active = true;
  // One scripted draw, with one strip index per reel: 0 for the first, 2 for the second and 4 for
  // the third.
  rig.tutor.script = {{0, 2, 4}};
  rig.Tap();
  // The script is needed only during the tap: the result is already drawn by now, and the reels
  // still land on it later.
  rig.tutor.active = false;
  EXPECT_TRUE(machine.IsWork());
  // At bet 1 the spin costs one energy, taken at the start and not when the reels stop.
  EXPECT_EQ(rig.Slot().GetEnergy(), 49);
  EXPECT_EQ(Text(rig.Body().CountEnergyText), "49/50");
  EXPECT_TRUE(rig.sounds.Played("SlotButton"));
  EXPECT_EQ(rig.sounds.looping, std::vector<std::string>{"WorkSlot"});
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(rig.Reel(i).IsActive());
  EXPECT_FLOAT_EQ(rig.Reel(2).Duration(), 1.7f);

  rig.UntilIdle();
  EXPECT_FALSE(machine.IsWork());
  // The log drops a looping sound only when a stop event with its name arrives, so an empty list
  // means the spin sound was ended.
  EXPECT_TRUE(rig.sounds.looping.empty());
  EXPECT_EQ(std::count(rig.sounds.played.begin(), rig.sounds.played.end(), "StopSlot"), 3);
  const std::vector<int> onLine{rig.Reel(0).IndexOnLine(), rig.Reel(1).IndexOnLine(), rig.Reel(2).IndexOnLine()};
  EXPECT_EQ(onLine, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(rig.Slot().GlobalSpinsCount(), 1);  // one spin for one tap
  EXPECT_EQ(rig.dump.Snapshot()["SlotMachine"]["Reels"][2]["IndexOnLine"], 4);
}

TEST(SlotMachine, HoldSwitchesOnAutomaticSpinsWithHalvedReelsUntilATap) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open();
  rig.Press();
  // A hold of 1.2 seconds is long enough to switch on automatic mode; a tap lasts one frame.
  rig.Seconds(1.2);
  rig.Release();
  rig.Frames(1);
  EXPECT_TRUE(machine.IsAutoSlot());
  EXPECT_EQ(Text(rig.Body().SpinText), "Stop");
  EXPECT_EQ(rig.Body().SlotButtonAnim->State(), std::string("Down"));  // stays down in automatic mode
  // This returns on the first frame without work, and the two frames after it leave room for the
  // next spin to start.
  rig.UntilIdle();
  rig.Frames(2);
  ASSERT_TRUE(machine.IsWork());  // the next spin started by itself
  EXPECT_FLOAT_EQ(rig.Reel(0).Duration(), 0.65f);
  // Half of the 1.7 seconds that the same reel turns in a single spin.
  EXPECT_FLOAT_EQ(rig.Reel(2).Duration(), 0.85f);
  rig.Tap();
  EXPECT_FALSE(machine.IsAutoSlot());
  EXPECT_EQ(Text(rig.Body().SpinText), "Spin");
}

TEST(SlotMachine, SecondTapStopsTheReelsEarlyOnceAndAThirdOnlyMovesTheButton) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open();
  rig.Tap();
  rig.Seconds(0.3);
  rig.Tap();
  const float runTime = rig.Reel(0).RunTime();
  // Tap runs two frames after the press, so their time is subtracted to get the run time at the
  // press. With about 0.34 s run by then, reel 0 is due to stop near 0.44 s and reel 2 near 0.64
  // s. The tolerance covers a frame of difference.
  EXPECT_NEAR(rig.Reel(0).Duration(), runTime - 2 * SlotViewRig::DT + 0.1f, 0.03f);
  EXPECT_NEAR(rig.Reel(2).Duration(), runTime - 2 * SlotViewRig::DT + 0.3f, 0.03f);
  const float planned = rig.Reel(2).Duration();
  rig.Tap();
  // Reel 2 is still turning here, so an unchanged duration shows that the third tap did not plan
  // the stop again.
  EXPECT_FLOAT_EQ(rig.Reel(2).Duration(), planned);
  EXPECT_EQ(rig.Body().SlotButtonAnim->State(), std::string("Up"));
  rig.UntilIdle();
  EXPECT_FALSE(machine.IsWork());
  EXPECT_EQ(rig.Slot().GlobalSpinsCount(), 1);
}

TEST(SlotMachine, BetCyclesWithABannerAndIsIgnoredDuringASpin) {
  SlotViewRig rig;
  rig.Open();
  engine::Node& banner = *rig.Find("slot/slot_machine/multi_banner");
  EXPECT_FALSE(banner.IsActive());
  rig.Body().MultiButton->Click();
  EXPECT_EQ(rig.Economy().Multi(), 2);
  EXPECT_EQ(Text(rig.Body().MultiBtnText), "Bet x2");
  EXPECT_EQ(Text(rig.Machine().MultiBannerText), "All wins x2");
  EXPECT_TRUE(banner.IsActive());
  // The two waits bracket the banner's life: it is still up after 1.4 s and gone by 1.6 s.
  rig.Seconds(1.4);
  EXPECT_TRUE(banner.IsActive());
  EXPECT_GT(banner.LocalScale().x, 1.0f);
  rig.Seconds(0.2);
  EXPECT_FALSE(banner.IsActive());

  rig.Tap();
  // The spin is already paid for at bet 2, so this click must not change the bet under it.
  rig.Body().MultiButton->Click();
  EXPECT_EQ(rig.Economy().Multi(), 2);
  rig.UntilIdle();
  rig.Body().MultiButton->Click();
  rig.Body().MultiButton->Click();
  EXPECT_EQ(rig.Economy().Multi(), 1);
  EXPECT_FALSE(banner.IsActive());  // back to 1 hides it at once
}

TEST(SlotMachine, TapWithoutEnoughEnergyForTheBetOffersEnergyAndMovesNoReel) {
  SlotViewRig rig;
  // The stored record is set before Open starts the managers. Two energy is enough for bet 1 but
  // not for the bet of 3 chosen below.
  rig.Stored([](SlotSaveData& record) { record.SetEnergy(2); });
  rig.Open();
  rig.Economy().SetMulti(3);
  rig.Tap();
  EXPECT_FALSE(rig.Machine().IsWork());
  EXPECT_FALSE(rig.Reel(0).IsActive());
  EXPECT_EQ(rig.sounds.energyOffers, 1);
  EXPECT_EQ(rig.Slot().GetEnergy(), 2);
}

// The energy counter's line under it: the time to the next refill below the
// cap (minutes, then seconds), and the energy above the cap as a bonus.
TEST(SlotMachine, TheEnergyLineCountsDownToTheRefillAndShowsTheEnergyAboveTheCap) {
  struct Case {
    int energy;
    double secondsToRefill;  // of the running refill period
    const char* count;
    const char* line;
  };
  // The extra half second absorbs the two frames run before the check: 125.5 s left still reads
  // 02:05, which is 2 * 60 + 5. With 57 energy and a cap of 50, the counter stops at 50/50 and the
  // other 7 appear as the bonus.
  const Case cases[] = {
      {10, 125.5, "10/50", "5 spins in: 02:05"},
      {49, 3599.5, "49/50", "5 spins in: 59:59"},
      {57, 0, "50/50", "+7"},
      {50, 0, "50/50", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    SlotViewRig rig;
    const engine::DateTime now = rig.clock.UtcNow();
    rig.Stored([&](SlotSaveData& record) {
      record.SetEnergy(c.energy);
      if (c.secondsToRefill > 0) {
        record.IsNeedUpdate = true;
        // Places the start of the period in the past: for 125.5 s left, 125.5 - 3600 puts it
        // 3474.5 s ago.
        record.StartUpdateEnergy = now.AddSeconds(c.secondsToRefill - 3600);
      }
    });
    SlotConfig config = SlotViewRig::ViewConfig();
    // Must equal the 3600 used in the stored start time, or the remaining time would be off.
    config.TimeUpdateEnergy = 3600;
    config.CountEnergyUpdate = 5;
    config.MaxCountEnergy = 50;
    rig.Open(config);
    rig.Frames(2);
    EXPECT_EQ(Text(rig.Body().CountEnergyText), c.count);
    EXPECT_EQ(Text(rig.Body().TimeEnergy), c.line);
    // Above the cap the bonus shows beside the counter instead of below it.
    const bool over = c.line[0] == '+';
    EXPECT_EQ(rig.Body().EnergyBonus->GetNode().ActiveSelf(), over);
    EXPECT_EQ(rig.Body().TimeEnergy->GetNode().ActiveSelf(), !over);
    if (over) {
      EXPECT_EQ(Text(rig.Body().EnergyBonus), c.line);
    }
  }
}

TEST(SlotMachine, CoinWinBurstsCoinsSizedToTheMatchAndCountsTheAmount) {
  struct Case {
    std::vector<int> reels;  // strip indexes of the shipped strip
    std::string sound;
    float rate;
  };
  // Shipped strip: 0 LittleCoin, 1 BigCoin, 3 Energy, 7 Protect.
  for (const Case& c : {Case{{1, 1, 1}, "BigCoin3", 500}, Case{{0, 3, 7}, "LittleCoin1", 166}}) {
    SlotViewRig rig;
    SlotMachine& machine = rig.Open(ShippedSettings().SlotConfig);
    const int coinsBefore = rig.Economy().SoftMoney();
    rig.tutor.active = true;
    rig.tutor.script = {c.reels};
    rig.Tap();
    rig.tutor.active = false;
    rig.UntilReelsStopped();
    EXPECT_TRUE(rig.sounds.Played(c.sound)) << c.sound;
    EXPECT_TRUE(machine.MoneyParticle->IsEmitting());
    EXPECT_FLOAT_EQ(machine.MoneyParticle->Settings().emission_rate, c.rate);
    // The whole win is already in the balance when the reels stop; only the label is still
    // counting up to it.
    const int won = rig.Economy().SoftMoney() - coinsBefore;
    EXPECT_GT(won, 0);
    rig.Seconds(0.4);
    const int shown = std::stoi(Text(rig.Body().LastPrize));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, won);  // still counting
    rig.UntilIdle();
    EXPECT_FALSE(machine.IsWork());
    EXPECT_FALSE(machine.MoneyParticle->IsPlaying());  // the burst ended by itself
    EXPECT_EQ(Text(rig.Body().LastPrize), std::to_string(won));
  }
}

TEST(SlotMachine, ShieldWonFliesToTheCounterOrBecomesEnergyWhenItIsFull) {
  // Three shields is the full count: starting from 2 the won shield fills the last place, starting
  // from 3 it has none and turns into energy.
  for (int shields : {2, 3}) {
    SlotViewRig rig;
    // This run does without the fake links, so the tutorial has to be marked as done in the store
    // before Open.
    rig.TutorialDone();
    auto settings = ShippedSettings();
    // A strip of one symbol makes each draw three shields, whatever the random sequence gives.
    settings.SlotConfig = OnlyConfig(TypeSlot::Protect);
    SlotMachine& machine = rig.Open(std::move(settings), false);
    int over = 0;
    rig.root->GetContainer().Resolve<Tavrix::MapManager>().AddShields(shields, over);
    // The shields went straight to the manager after the screen was built, so the panel is
    // refreshed by hand.
    machine.ShieldPanel->UpdateShields();
    rig.Tap();
    rig.UntilReelsStopped();
    EXPECT_EQ(Text(rig.Body().LastPrize), "1 Shield") << shields;
    EXPECT_TRUE(rig.sounds.Played("OtherSlotDrop"));
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Find("slot/slot_machine/anim_shield/flying_shield")->IsActive());
    rig.Seconds(1.5);
    EXPECT_EQ(machine.ShieldPanel->ShownCount(), 3) << shields;
    engine::Node& pop = *rig.Find("slot/slot_machine/anim_energy/energy_pop");
    if (shields == 3) {
      EXPECT_EQ(pop.GetComponent<engine::TextLabel>()->Text(), "+1");
      EXPECT_EQ(rig.Slot().GetEnergy(), 50);  // 49 after the spin, +1
      EXPECT_EQ(Text(rig.Body().CountEnergyText), "50/50");
    } else {
      EXPECT_FALSE(pop.IsActive());
      EXPECT_EQ(rig.Slot().GetEnergy(), 49);
    }
  }
}

TEST(SlotMachine, BodyFollowsTheMapAndAMapChangeDuringASpinWaitsForItsEnd) {
  // The rig's fixed draw pays nothing that pauses the machine on the first
  // spin, so the second tap can spin the new body.
  SlotViewRig rig;
  // Set before Open, so the first body built is already the one for map 1.
  rig.map.mapIndex = 1;
  SlotMachine& machine = rig.Open();
  EXPECT_EQ(machine.BodyName(), "SlotMachineVisual_1");
  EXPECT_NE(rig.Find("slot/slot_machine/SlotMachineVisual_1"), nullptr);
  EXPECT_EQ(rig.Find("slot/slot_machine")->Child(0)->Name(), "SlotMachineVisual_1");  // behind the rest

  rig.Tap();
  rig.map.mapIndex = 2;
  rig.Events().Send(Tavrix::Events::MapUgraded{});
  // The spin keeps the body it started on, since its reels are still turning.
  EXPECT_EQ(machine.BodyName(), "SlotMachineVisual_1");
  rig.UntilIdle();
  rig.Frames(1);
  EXPECT_EQ(machine.BodyName(), "SlotMachineVisual_2");
  // The old body is removed from the scene, not merely hidden behind the new one.
  EXPECT_EQ(rig.Find("slot/slot_machine/SlotMachineVisual_1"), nullptr);
  EXPECT_EQ(rig.Slot().MapSpinsCount(), 0);
  EXPECT_TRUE(rig.sounds.looping.empty());
  rig.Tap();  // the new body spins
  EXPECT_TRUE(machine.IsWork());
}

TEST(SlotMachine, PauseCausesAreKeptApartAndAFailedAdResumes) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open(OnlyConfig(TypeSlot::Attack));
  rig.Tap();
  rig.UntilIdle();
  EXPECT_EQ(Text(rig.Body().LastPrize), "Attack");
  EXPECT_TRUE(machine.IsPaused());
  rig.Events().Send(Tavrix::Events::EndAttackEvent{});

  // The result popup closes; an interstitial starts 1 s later, before the
  // mini-game's resume (1.5 s) is due.
  rig.Locks().Lock<Tavrix::Raid::RaidFinishPopup>();
  rig.Locks().Unlock<Tavrix::Raid::RaidFinishPopup>();
  rig.Seconds(1);
  rig.Events().Send(Tavrix::Events::StartShowInterstitialAdEvent{});
  rig.Seconds(1);
  // Two seconds after the popup closed, the mini-game's cause has expired at 1.5 s, while the ad
  // that began at 1 s still holds the machine on its own.
  EXPECT_EQ(machine.PauseReasons(), std::set{SlotMachine::PauseReason::Ad});
  rig.Tap();
  EXPECT_FALSE(machine.IsWork());  // a press while paused is ignored

  rig.Events().Send(Tavrix::Events::InterstitialAdFailedEvent{});
  rig.Seconds(1.6);
  EXPECT_FALSE(machine.IsPaused());
}

// The press begins before the pause and ends inside it, so the release must be noticed even while
// the machine ignores presses.
TEST(SlotMachine, AReleaseDuringAPauseEndsTheHold) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open();
  rig.Press();
  rig.Frames(1);
  rig.Events().Send(Tavrix::Events::StartShowInterstitialAdEvent{});
  rig.Release();
  rig.Events().Send(Tavrix::Events::ShowInterstitialAdEvent{});
  // Longer than both the resume delay and the 1.2 s hold used above, so a press still counted as
  // held would have switched on automatic mode by now.
  rig.Seconds(3);
  EXPECT_FALSE(machine.IsPaused());
  EXPECT_FALSE(machine.IsAutoSlot());
}

TEST(SlotMachine, ReEnablingSubscribesNothingTwice) {
  SlotViewRig rig;
  SlotMachine& machine = rig.Open();
  // The event type cannot be deduced from an argument, so the calls below name it through
  // operator() explicitly.
  const auto count = [&]<typename T>() { return rig.Events().HandlerCount(Tavrix::TypeKey::Of<T>()); };
  const size_t multi = count.operator()<Tavrix::Events::MultiUpdateEvent>();
  const size_t time = count.operator()<Tavrix::Events::EnergyTimeUdateEvent>();
  machine.GetNode().SetActive(false);
  // The two subscriptions live differently: the energy time one ends when the node is disabled,
  // the bet one lasts until the machine is destroyed.
  EXPECT_EQ(count.operator()<Tavrix::Events::EnergyTimeUdateEvent>(), time - 1);
  EXPECT_EQ(count.operator()<Tavrix::Events::MultiUpdateEvent>(), multi);
  machine.GetNode().SetActive(true);
  EXPECT_EQ(count.operator()<Tavrix::Events::MultiUpdateEvent>(), multi);
  EXPECT_EQ(count.operator()<Tavrix::Events::EnergyTimeUdateEvent>(), time);
  machine.GetNode().Destroy();
  // Destruction is deferred to the end of a frame, so one must run before the handlers are
  // counted.
  rig.Frames(1);
  EXPECT_EQ(count.operator()<Tavrix::Events::MultiUpdateEvent>(), multi - 1);
  EXPECT_FALSE(rig.dump.Has("SlotMachine"));
}

}  // namespace
}  // namespace slot_test
