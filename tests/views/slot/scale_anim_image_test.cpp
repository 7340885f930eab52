// The prize icon pop: which prizes pop, how long it holds the GetPrize queue,
// and that it lets go when its view goes away mid-pop.

#include <gtest/gtest.h>

#include "core/queue_manager.h"
#include "engine/ui/image.h"
#include "views/slot/scale_anim_image.h"
#include "slot_view_rig.h"
#include "tutor/tutor_lock_attack.h"

namespace slot_test {
namespace {

using Tavrix::Slot::ScaleAnimImage;

struct PopRig : SlotViewRig {
  PopRig() { Open(); }
  ScaleAnimImage& Pop() { return *Find("slot/slot_machine/prize_icon")->GetComponent<ScaleAnimImage>(); }
  engine::Image& Icon() { return *Find("slot/slot_machine/prize_icon")->GetComponent<engine::Image>(); }
  // The prize, and the scene flow's opening queued behind it (priority 1);
  // returns the seconds until the opening started (or -1).
  double PrizeThenOpening(TypePrize kind, double limit = 4) {
    Tavrix::Events::GetPrize prize;
    prize.Prize.TypePrize = kind;
    Events().Send(prize);
    bool opened = false;
    root->GetContainer().Resolve<Tavrix::QueueManager>().AddToQueue<Tavrix::Events::GetPrize>(
        [&opened] { opened = true; }, nullptr, 0, std::nullopt, 1);
    for (double t = 0; t < limit; t += DT) {
      Frames(1);
      if (opened) return t;
    }
    return -1;
  }
  bool Locked() { return Locks().IsLocked<ScaleAnimImage>(); }
};

TEST(ScaleAnimImage, EnergyAttackAndRaidPopTheirSymbolAndHoldTheOpeningFor2Seconds) {
  struct Case {
    TypePrize kind;
    std::string picture;
  };
  for (const Case& c : {Case{TypePrize::Energy, "slot_symbol_energy"}, Case{TypePrize::Attack, "slot_symbol_attack"},
                        Case{TypePrize::Raid, "slot_symbol_raid"}}) {
    PopRig rig;
    Tavrix::Events::GetPrize prize;
    prize.Prize.TypePrize = c.kind;
    rig.Events().Send(prize);
    rig.Frames(2);
    EXPECT_TRUE(rig.Icon().Enabled()) << c.picture;
    EXPECT_EQ(rig.Icon().Picture(), c.picture);
    EXPECT_TRUE(rig.Locked());
    rig.Seconds(0.5);
    EXPECT_GT(rig.Find("slot/slot_machine/prize_icon")->LocalScale().x, 0.9f);
    rig.Seconds(1.6);
    EXPECT_FALSE(rig.Locked()) << c.picture;
    EXPECT_FALSE(rig.Icon().Enabled());
  }
  PopRig rig;
  const double opened = rig.PrizeThenOpening(TypePrize::Attack);
  EXPECT_GE(opened, 2.0);
  EXPECT_LT(opened, 2.2);
}

TEST(ScaleAnimImage, CoinsShieldsAndTheTutorialsAttackLockPopNothing) {
  PopRig rig;
  EXPECT_LT(rig.PrizeThenOpening(TypePrize::Coin), 0.1);
  EXPECT_LT(rig.PrizeThenOpening(TypePrize::Protect), 0.1);
  rig.Locks().Lock<Tavrix::Tutor::TutorLockAttack>();
  EXPECT_LT(rig.PrizeThenOpening(TypePrize::Raid), 0.1);
  EXPECT_FALSE(rig.Icon().Enabled());
}

TEST(ScaleAnimImage, DisabledMidPopReleasesTheLockOnceAndTheQueueGoesOn) {
  PopRig rig;
  Tavrix::Events::GetPrize prize;
  prize.Prize.TypePrize = TypePrize::Raid;
  rig.Events().Send(prize);
  rig.Frames(3);
  ASSERT_TRUE(rig.Locked());
  rig.Pop().GetNode().SetActive(false);
  EXPECT_FALSE(rig.Locked());
  rig.Seconds(3);  // the sequence's end would release it a second time
  EXPECT_FALSE(rig.Locked());

  // While inactive a prize queues nothing that could take the lock.
  EXPECT_LT(rig.PrizeThenOpening(TypePrize::Energy), 0.1);
  EXPECT_FALSE(rig.Locked());
  rig.Pop().GetNode().SetActive(true);
  const double opened = rig.PrizeThenOpening(TypePrize::Energy);
  EXPECT_GE(opened, 2.0);
  // Destroyed mid-pop: released as well.
  rig.Events().Send(prize);
  rig.Frames(3);
  ASSERT_TRUE(rig.Locked());
  rig.Pop().GetNode().Destroy();
  rig.Frames(1);
  EXPECT_FALSE(rig.Locked());
}

}  // namespace
}  // namespace slot_test
