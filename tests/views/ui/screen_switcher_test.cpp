// The three-screen column: layout, swipes, refusals, screen requests, keys.
#include <gtest/gtest.h>

#include "core/lock_manager.h"
#include "engine/base/log.h"
#include "events/map_events.h"
#include "shell_rig.h"
#include "tutor/tutor_lock_scroll.h"

namespace Tavrix::UI::test {
namespace {

using Screen = ScrollAreaScreen;
using Dir = ScrollAreaDirectionSwap;

float PosY(ShellRig& rig) { return rig.Node("/screens/column").AnchoredPosition().y; }

TEST(ScreenSwitcher, StartsOnTheSlotScreenLaidOutAsTheWorkedExample) {
  ShellRig rig;
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Slot);
  EXPECT_FLOAT_EQ(PosY(rig), -2620);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/band_game_slot").AnchoredPosition().y, 1150);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/slot").AnchoredPosition().y, 2620);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/band_slot_fortune").AnchoredPosition().y, 3770);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/fortune").AnchoredPosition().y, 5540);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/swipe").RectHeight(), 7460);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/swipe").AnchoredPosition().y, 2770);
  // The slot screen fills the window; its scene buttons are on it.
  const engine::RectF slot = engine::ScriptRect(rig.scene(), rig.Node("/screens/column/slot"));
  EXPECT_EQ(slot, (engine::RectF{0, 0, 1080, 1920}));

  // A notch of p reference units: the column fits the safe area below it, so
  // every screen is p shorter and stands where it stood (the bands' overlap
  // takes the notch into account); the size change puts the current screen
  // in view without animation.
  rig.scene().GetCanvas().SetSafeTop(96);
  rig.game.Frames(1);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/slot").AnchoredPosition().y, 2620);
  EXPECT_FLOAT_EQ(rig.Node("/screens/column/fortune").AnchoredPosition().y, 5540);
  EXPECT_FLOAT_EQ(PosY(rig), -2620);
  EXPECT_EQ(engine::ScriptRect(rig.scene(), rig.Node("/screens/column/slot")), (engine::RectF{0, 96, 1080, 1824}));
  EXPECT_FALSE(rig.area().IsMoving());
}

TEST(ScreenSwitcher, SwipesGoByTheirYUpAngle) {
  struct Case {
    engine::PointF from, to;
    Screen start, want;
    Dir dir;
  };
  // Window pixels, y down: a finger moving down the screen goes up the
  // column (to the wheel); sideways or upwards goes down (to the map).
  const Case cases[] = {
      {{540, 700}, {540, 1300}, Screen::Slot, Screen::Fortune, Dir::Up},
      {{540, 700}, {700, 1300}, Screen::Slot, Screen::Fortune, Dir::Up},  // within 45 degrees of down
      {{300, 900}, {900, 950}, Screen::Slot, Screen::Game, Dir::Down},    // sideways
      {{540, 1300}, {540, 700}, Screen::Slot, Screen::Game, Dir::Down},   // upwards
      {{540, 1300}, {540, 700}, Screen::Fortune, Screen::Slot, Dir::Down},
      {{540, 700}, {540, 1300}, Screen::Game, Screen::Slot, Dir::Up},
      {{540, 700}, {540, 1300}, Screen::Fortune, Screen::Fortune, Dir::Up},  // nothing above the wheel
      {{540, 260}, {540, 1200}, Screen::Fortune, Screen::Fortune, Dir::Up},  // the wheel's top takes swipes too
      {{540, 1000}, {540, 260}, Screen::Fortune, Screen::Slot, Dir::Down},
      {{540, 1300}, {540, 700}, Screen::Game, Screen::Game, Dir::Down},  // nothing below the map
  };
  for (const Case& c : cases) {
    ShellRig rig;
    if (c.start != Screen::Slot) {
      rig.game.Send(Events::ChangeScreenEvent{c.start});
      rig.game.Seconds(0.8);
    }
    rig.log.swaps.clear();
    rig.Drag(c.from, c.to);
    rig.game.Seconds(0.8);
    EXPECT_EQ(rig.area().CurrentScreen(), c.want) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    EXPECT_EQ(rig.log.swaps, std::vector<Dir>{c.dir});
    EXPECT_FLOAT_EQ(PosY(rig), rig.area().GetPosY(c.want));
  }
}

TEST(ScreenSwitcher, ShortSwipesAndLoneReleasesDoNothing) {
  ShellRig rig;
  rig.Drag({540, 900}, {540, 908});  // 8 pixels
  rig.Release({540, 1300});          // a second release
  rig.game.Frames(2);
  EXPECT_TRUE(rig.log.swaps.empty());
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Slot);
}

TEST(ScreenSwitcher, RefusalsLocksAndTheTutorial) {
  // (A spin keeping the player on the slot screen needs the real machine:
  // tests/ui/slot_holds_screen_run_test.cpp.)
  ShellRig rig;
  auto& locks = rig.game.Resolve<LockManager>();
  // Back from the map is refused while a building upgrade plays.
  rig.game.Send(Events::ChangeScreenEvent{Screen::Game});
  rig.game.Seconds(0.8);
  locks.Lock<Events::BuildingUpgrade>();
  rig.game.Send(Events::ChangeScreenEvent{Screen::Slot});
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Game);
  locks.Unlock<Events::BuildingUpgrade>();

  // The scroll lock silences swipes and requests alike.
  rig.log.swaps.clear();
  locks.Lock<Tutor::TutorLockScroll>();
  rig.Drag({540, 700}, {540, 1300});
  rig.game.Send(Events::ChangeScreenEvent{Screen::Slot});
  EXPECT_TRUE(rig.log.swaps.empty());
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Game);
  locks.Unlock<Tutor::TutorLockScroll>();

  // An unknown screen is logged and ignored.
  engine::log::Capture capture;
  rig.game.Send(Events::ChangeScreenEvent{static_cast<Screen>(7)});
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Type 7 isn't support!!!"));
}

TEST(ScreenSwitcher, ANewChangeDuringTheMoveSnapsThenAnimates) {
  ShellRig rig;
  rig.game.Send(Events::ChangeScreenEvent{Screen::Fortune});
  rig.game.Seconds(0.3);
  EXPECT_TRUE(rig.area().IsMoving());
  const float mid = PosY(rig);
  EXPECT_LT(mid, -2620);
  EXPECT_GT(mid, -5540);
  rig.game.Send(Events::ChangeScreenEvent{Screen::Slot});
  rig.game.Frames(1);
  // Snapped to the wheel first, now on its way back.
  EXPECT_LT(PosY(rig), -5000);
  rig.game.Seconds(0.8);
  EXPECT_FLOAT_EQ(PosY(rig), -2620);
}

TEST(ScreenSwitcher, SceneButtonsAndKeysMoveAsSwipesDo) {
  ShellRig rig;
  rig.TapNode("slot/to_fortune");
  rig.game.Seconds(0.8);
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Fortune);
  EXPECT_TRUE(rig.log.swaps.empty()) << "requests send no SwapScreenEvent";
  rig.Key("down");
  rig.game.Seconds(0.8);
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Slot);
  rig.Key("down");
  rig.game.Seconds(0.8);
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Game);
  rig.Key("up");
  rig.game.Seconds(0.8);
  EXPECT_EQ(rig.area().CurrentScreen(), Screen::Slot);
  EXPECT_EQ(rig.log.swaps, (std::vector<Dir>{Dir::Down, Dir::Down, Dir::Up}));
}

}  // namespace
}  // namespace Tavrix::UI::test
